#include "platform/FontWarmup.h"

#include "platform/Label.h"

#include <QApplication>
#include <QEvent>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <fontconfig/fontconfig.h>

#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
// What the screens write most: digits, Latin letters and the characters of
// the tab and bar titles, drawn in two steps per font.
const QString kLatinSample = QStringLiteral("0123456789 aAbB:.");
const QString kCjkSample = QStringLiteral("楼盘推荐客户我的资讯佣金积分");
// Set once a warm-up is asked for at launch, also before it runs.
bool g_requested = false;
} // namespace

namespace {
std::shared_future<void> &configurationReading()
{
    // Waited for at exit too, should the warm-up never run.
    static std::shared_future<void> reading;
    return reading;
}

std::future<void> &fontFilesReading()
{
    static std::future<void> reading;
    return reading;
}

// The files of the faces the screens draw with: the default sans-serif
// face, regular and bold, and the face that gives it Chinese (the
// fallback the text engine picks for a Han character).
QList<QByteArray> drawnFontFiles()
{
    QList<QByteArray> files;
    FcCharSet *han = FcCharSetCreate();
    FcCharSetAddChar(han, 0x697C); // 楼
    for (const int weight : {FC_WEIGHT_REGULAR, FC_WEIGHT_BOLD}) {
        for (const bool chinese : {false, true}) {
            FcPattern *pattern = FcPatternCreate();
            FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>("sans-serif"));
            FcPatternAddInteger(pattern, FC_WEIGHT, weight);
            if (chinese)
                FcPatternAddCharSet(pattern, FC_CHARSET, han);
            FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
            FcDefaultSubstitute(pattern);
            FcResult result = FcResultNoMatch;
            if (FcPattern *match = FcFontMatch(nullptr, pattern, &result)) {
                FcChar8 *file = nullptr;
                if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
                    const QByteArray path(reinterpret_cast<const char *>(file));
                    if (!files.contains(path))
                        files << path;
                }
                FcPatternDestroy(match);
            }
            FcPatternDestroy(pattern);
        }
    }
    FcCharSetDestroy(han);
    return files;
}

// Asks the kernel to bring those files into the page cache, should some of
// their pages have left it. The text engine reads a face through a mapping
// of its file, a few scattered pages per glyph table: on the UI thread each
// page missing from the cache was a wait for the disk (8–20 ms each were
// seen on the first frames). Pages already cached cost nothing here. Asked
// for a piece at a time: the kernel reads only the first megabytes of one
// request for a whole file.
void readFontFilesAhead()
{
    constexpr off_t kPiece = 4 * 1024 * 1024;
    for (const QByteArray &path : drawnFontFiles()) {
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat status {};
        if (::fstat(fd, &status) == 0)
            for (off_t at = 0; at < status.st_size; at += kPiece)
                ::posix_fadvise(fd, at, kPiece, POSIX_FADV_WILLNEED);
        ::close(fd);
    }
}
} // namespace

void FontWarmup::readConfigurationAhead()
{
    std::shared_future<void> &reading = configurationReading();
    if (reading.valid())
        return;
    reading = std::async(std::launch::async, [] { FcInit(); }).share();
    // On a thread of its own: the warm-up waits for the configuration only,
    // never for the disk.
    fontFilesReading() = std::async(std::launch::async, [configuration = reading] {
        configuration.wait();
        readFontFilesAhead();
    });
}

FontWarmup *FontWarmup::instance()
{
    static QPointer<FontWarmup> warmup;
    g_requested = true;
    if (!warmup && QCoreApplication::instance())
        warmup = new FontWarmup(QCoreApplication::instance());
    return warmup.data();
}

FontWarmup *FontWarmup::start()
{
    FontWarmup *warmup = instance();
    if (warmup && !warmup->m_running) {
        warmup->m_running = true;
        QTimer::singleShot(0, warmup, &FontWarmup::runSlice);
    }
    return warmup;
}

bool FontWarmup::hasStarted()
{
    FontWarmup *warmup = g_requested ? instance() : nullptr;
    return warmup && warmup->m_running;
}

namespace {
// Starts the warm-up at the first paint in the window it watches.
class FirstPaintWatch : public QObject
{
public:
    explicit FirstPaintWatch(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        // The window itself gets no paint event while its views cover it:
        // the first paint of any widget in it is the first frame.
        qApp->installEventFilter(this);
        QTimer::singleShot(1000, this, [this] { startWarmup(); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The paint and the flush finish within this event; the warm-up's
        // first pass is queued behind it.
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == m_window)
            startWarmup();
        return false;
    }

private:
    void startWarmup()
    {
        qApp->removeEventFilter(this);
        FontWarmup::start();
        deleteLater();
    }

    QWidget *m_window;
};
} // namespace

void FontWarmup::startAfterFirstPaint(QWidget *window)
{
    if (!window) {
        start();
        return;
    }
    // Made now, so that screens asked for before the first frame can wait
    // for it; its passes begin at the frame.
    instance();
    new FirstPaintWatch(window);
}

void FontWarmup::afterFirstScreenFonts(QObject *context, std::function<void()> then)
{
    FontWarmup *warmup = g_requested ? instance() : nullptr;
    if (!warmup || warmup->isFirstScreenReady()) {
        then();
        return;
    }
    // Queued: the build gets a pass of its own, after the warm-up's. A
    // screen asked for before the window's first frame (a signed-in
    // account's tabs, built when the launch announces the identifier) waits
    // too: the frame comes first, then the fonts, then the screen.
    connect(warmup, &FontWarmup::firstScreenReady, context, std::move(then),
            Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
}

QList<QFont> FontWarmup::fonts()
{
    // The home tab's sizes first (its cards, bar and tab titles; the first
    // screen, built once they are ready), then the system sizes the other
    // screens use most, regular and bold.
    QList<QFont> list;
    for (const qreal size : {13, 12, 11, 10, 9, 14})
        list << Label::systemFont(size);
    for (const qreal size : {15, 13})
        list << Label::boldSystemFont(size);
    Q_ASSERT(list.size() == kFirstScreenFonts);
    for (const qreal size : {15, 17, 16, 20})
        list << Label::systemFont(size);
    for (const qreal size : {17, 14, 16, 12, 20})
        list << Label::boldSystemFont(size);
    return list;
}

FontWarmup::FontWarmup(QObject *parent)
    : QObject(parent)
    , m_fonts(fonts())
{
}

void FontWarmup::runSlice()
{
    QElapsedTimer slice;
    slice.start();
    const bool wasFirstScreenReady = isFirstScreenReady();
    while (!isDone() && slice.elapsed() < kSliceMs) {
        if (m_next == 0) {
            // Read ahead by now, or nearly: the database's own read would
            // otherwise parse the same configuration again.
            if (configurationReading().valid())
                configurationReading().wait();
            QFontDatabase::families();
        } else {
            warm(m_next);
        }
        ++m_next;
        // The first screen is built in the next pass, not in this one.
        if (!wasFirstScreenReady && isFirstScreenReady())
            break;
    }
    if (!wasFirstScreenReady && isFirstScreenReady()) {
        Q_EMIT firstScreenReady();
        // The first screen is built, loads and is drawn meanwhile: the
        // rest waits until that is done rather than lengthening its passes.
        if (!isDone())
            QTimer::singleShot(kFirstScreenPauseMs, this, &FontWarmup::runSlice);
        return;
    }
    if (!isDone())
        QTimer::singleShot(0, this, &FontWarmup::runSlice);
}

void FontWarmup::warm(qsizetype step)
{
    const QFont &font = m_fonts.at((step - 1) / kStepsPerFont);
    const QString &sample = (step - 1) % kStepsPerFont == 0 ? kLatinSample : kCjkSample;
    // Drawn as a label draws it: engine, shaping and the glyph cache of the
    // raster engine. The canvas holds the whole line: glyphs outside it
    // would not be drawn.
    QImage canvas(480, 32, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setFont(font);
    painter.drawText(QPointF(0, 24), sample);
}

} // namespace platform
