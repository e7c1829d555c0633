#pragma once

class RouteTable;

// A set of request forms of one area. Each group adds its routes to the
// server's table once, when the server installs it.
class HandlerGroup
{
public:
    virtual ~HandlerGroup() = default;
    virtual void registerRoutes(RouteTable &routes) = 0;
};
