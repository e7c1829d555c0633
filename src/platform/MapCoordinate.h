#pragma once

// Positions on the map, in degrees.
namespace platform {

struct Coordinate2D
{
    double latitude = 0;
    double longitude = 0;
};

struct CoordinateSpan
{
    double latitudeDelta = 0;
    double longitudeDelta = 0;
};

struct CoordinateRegion
{
    Coordinate2D center;
    CoordinateSpan span;
};

} // namespace platform
