#pragma once

#include <QFont>
#include <QList>
#include <QObject>

#include <functional>

class QWidget;

namespace platform {

// Text is slow the first time: the font database is read from fontconfig,
// the face files are opened and every size of every weight gets its own
// engine (with the CJK fallback beside it), shapes and draws its glyphs for
// the first time. A first screen with a dozen sizes of text paid all that in
// one pass of the event loop, a stall of 20–30 ms. The warm-up does the same
// work ahead, for the sizes the screens use most, a few milliseconds per
// pass, so the first screens find it done. Each size is warmed in two steps,
// its Latin text and then its CJK text (the first CJK text of a weight
// opens the CJK face and sorts the fallback fonts, the longest single
// step), so that no pass holds more than one long step.
//
// Started once at launch (after the window is shown); main thread only,
// except readConfigurationAhead().
class FontWarmup : public QObject
{
    Q_OBJECT
public:
    // Work done per pass before giving the event loop back.
    static constexpr int kSliceMs = 4;
    // The pause after the first screen's fonts, while it is built and drawn.
    static constexpr int kFirstScreenPauseMs = 1000;

    // Reads fontconfig's configuration and font caches on a thread of its
    // own, once per process. Called before the QApplication is made: making
    // it waits mostly on the display, so the reading costs the start no
    // time, and the font database's first read on the UI thread (the
    // warm-up's first step, which waits for this reading to end) no longer
    // parses the configuration files itself. A second thread then asks the
    // kernel to read the files of the faces the screens draw with (sans-serif
    // and its Chinese fallback, regular and bold) into the page cache, so
    // that the first texts drawn find their pages there instead of waiting
    // for the disk on the UI thread.
    static void readConfigurationAhead();

    // The running or finished warm-up of the application, started on the
    // first call.
    static FontWarmup *start();
    // Starts the warm-up once `window` has drawn its first frame (or after a
    // second, should it not be drawn): the first frame comes first.
    static void startAfterFirstPaint(QWidget *window);
    // A warm-up was asked for and its passes have begun.
    static bool hasStarted();
    bool isDone() const { return m_next > kStepsPerFont * m_fonts.size(); }
    // The font database and the first screen's sizes (the first
    // kFirstScreenFonts of fonts()) are ready.
    bool isFirstScreenReady() const { return m_next > kStepsPerFont * kFirstScreenFonts; }

    // Runs `then` once the first screen's fonts are ready, when a warm-up
    // was asked for at launch and has not got that far; at once otherwise.
    // Building the first screen after them keeps the font work (the
    // database, a face per size) in short passes of its own instead of the
    // screen's build and first paint. Not called when `context` is gone.
    static void afterFirstScreenFonts(QObject *context, std::function<void()> then);

    static constexpr qsizetype kFirstScreenFonts = 8;

    // The fonts warmed, most used first.
    static QList<QFont> fonts();

Q_SIGNALS:
    void firstScreenReady();

private:
    // The warm-up of the application, made (not started) on the first call.
    static FontWarmup *instance();
    explicit FontWarmup(QObject *parent);
    static constexpr qsizetype kStepsPerFont = 2;

    void runSlice();
    // Step `step` (from 1) of the fonts: the Latin, then the CJK text of
    // each font in turn.
    void warm(qsizetype step);

    QList<QFont> m_fonts;
    // The next step: 0 the font database, then warm(m_next).
    qsizetype m_next = 0;
    bool m_running = false;
};

} // namespace platform
