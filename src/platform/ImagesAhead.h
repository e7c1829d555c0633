#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

namespace platform {

// The launch's own pictures (the launch picture, the bars' background) read
// and decoded on a thread of their own while the QApplication is made, which
// mostly waits on the display: decoding them on the UI thread in the launch
// cost it 10 ms and more, most of it the first decode's page faults and the
// loading of Qt's image-format plugins.
//
// The thread uses neither QObjects nor Qt's image readers: before the
// application object exists, the first thread to make a QObject would be
// taken for the main thread, and the plugins' loader reads the library
// paths the application object resets as it is made. PNG files are decoded
// by libpng straight into the form the screen draws (premultiplied alpha).
class ImagesAhead
{
public:
    // Starts decoding `names` (as Images::named takes them) in the form they
    // have at device pixel ratio 1. Once per process; call it before the
    // QApplication is made, on the thread that makes it.
    static void start(const QStringList &names);
    // Once the QApplication is made: a worker reads a tiny picture through
    // Qt's image reader, so that the plugins' loader (a scan of the plugin
    // folder and a library loaded) is ready before the UI thread's first
    // picture instead of inside the tab screen's build.
    static void prepareReaders();
    // The picture decoded ahead from the resource file `file` (waiting for
    // the thread when it is still decoding), handed over once; null when it
    // was not asked for, was taken already or could not be decoded.
    static QImage take(const QString &file);
    // PNG bytes as a premultiplied 32-bit image; null when they are not a
    // PNG or it is larger than ImageDecoder accepts. Safe on any thread.
    static QImage decodePng(const QByteArray &data);
};

} // namespace platform
