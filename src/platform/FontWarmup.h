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
// pass, so the first screens find it done.
//
// Started once at launch (after the window is shown); main thread only.
class FontWarmup : public QObject
{
    Q_OBJECT
public:
    // Work done per pass before giving the event loop back.
    static constexpr int kSliceMs = 4;
    // The pause after the first screen's fonts, while it is built and drawn.
    static constexpr int kFirstScreenPauseMs = 1000;

    // The running or finished warm-up of the application, started on the
    // first call.
    static FontWarmup *start();
    // Starts the warm-up once `window` has drawn its first frame (or after a
    // second, should it not be drawn): the first frame comes first.
    static void startAfterFirstPaint(QWidget *window);
    // A warm-up was asked for and its passes have begun.
    static bool hasStarted();
    bool isDone() const { return m_next > m_fonts.size(); }
    // The font database and the first screen's sizes (the first
    // kFirstScreenFonts of fonts()) are ready.
    bool isFirstScreenReady() const { return m_next > kFirstScreenFonts; }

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
    void runSlice();
    void warm(const QFont &font);

    QList<QFont> m_fonts;
    // 0: the font database; then m_fonts[m_next - 1].
    qsizetype m_next = 0;
    bool m_running = false;
};

} // namespace platform
