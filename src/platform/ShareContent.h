#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace platform {

// Platforms of the social-sharing service, by the service's numbers.
enum class ShareType : int {
    SinaWeibo = 1,
    TencentWeibo = 2,
    QZone = 6,
    Sms = 19,
    WeChatSession = 22,
    WeChatTimeline = 23,
    QQ = 24,
};

// States a share passes through; the result callback reports them.
enum class ShareState : int {
    Begin = 0,
    Success = 1,
    Fail = 2,
    Cancel = 3,
};

// Kinds of shared content.
enum class ShareMediaType : int {
    Text = 0,
    Image = 1,
    News = 2,
    Music = 3,
    Video = 4,
    App = 5, // application message: title, text, thumbnail and link
};

// A picture attachment: the picture and its PNG encoding.
class ShareAttachment
{
public:
    ShareAttachment() = default;
    static ShareAttachment png(const QImage &picture);

    bool isNull() const { return m_image.isNull(); }
    QImage image() const { return m_image; }
    QByteArray data() const { return m_data; }
    QString mimeType() const { return m_data.isEmpty() ? QString() : QStringLiteral("image/png"); }

private:
    QImage m_image;
    QByteArray m_data;
};

// One field of a platform unit: its own value, or taken over from the main
// content (ShareField<T>::inherit()).
template<typename T>
class ShareField
{
public:
    ShareField() = default; // taken over
    ShareField(T value) : m_value(std::move(value)) {}
    static ShareField inherit() { return {}; }

    bool isInherited() const { return !m_value.has_value(); }
    T resolve(const T &main) const { return m_value ? *m_value : main; }

private:
    std::optional<T> m_value;
};

// The WeChat Moments unit of a content record. Music, file and emoticon
// data are not carried.
struct ShareMomentsUnit
{
    ShareField<ShareMediaType> type;
    ShareField<QString> content;
    ShareField<QString> title;
    ShareField<QString> url;
    ShareField<ShareAttachment> image;
};

// The content record handed to the sharing service.
class ShareContent
{
public:
    ShareContent() = default;
    ShareContent(const QString &content, const QString &defaultContent, const ShareAttachment &image,
                 const QString &title, const QString &url, const QString &description,
                 ShareMediaType mediaType);

    QString content() const { return m_content; }
    QString defaultContent() const { return m_defaultContent; }
    ShareAttachment image() const { return m_image; }
    QString title() const { return m_title; }
    QString url() const { return m_url; }
    QString description() const { return m_description; }
    ShareMediaType mediaType() const { return m_mediaType; }

    void addWeChatTimelineUnit(const ShareMomentsUnit &unit) { m_moments = unit; }
    bool hasWeChatTimelineUnit() const { return m_moments.has_value(); }

    // The fields as they go to one platform: the Moments unit (when there
    // is one) resolved against the main content for WeChat Moments, the
    // main content for every other platform. An empty text falls back to
    // the default content.
    struct Resolved
    {
        QString content;
        QString title;
        QString url;
        ShareAttachment image;
        ShareMediaType mediaType = ShareMediaType::Text;
        QString description;
    };
    Resolved resolvedFor(ShareType type) const;

private:
    QString m_content;
    QString m_defaultContent;
    ShareAttachment m_image;
    QString m_title;
    QString m_url;
    QString m_description;
    ShareMediaType m_mediaType = ShareMediaType::Text;
    std::optional<ShareMomentsUnit> m_moments;
};

} // namespace platform
