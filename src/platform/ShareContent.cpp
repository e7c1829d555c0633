/*
 * Builds picture attachments and resolves a content record into the fields sent to one platform.
 * For WeChat Moments, each field of the record's Moments unit that has its own value overrides the
 * main field. An inherited field keeps the main value.
 */
#include "platform/ShareContent.h"

#include <QBuffer>

namespace platform {

ShareAttachment ShareAttachment::png(const QImage &picture)
{
    ShareAttachment attachment;
    // A null picture gives an empty attachment, so isNull() stays true and mimeType() is empty.
    if (picture.isNull())
        return attachment;
    attachment.m_image = picture;
    QBuffer buffer(&attachment.m_data);
    buffer.open(QIODevice::WriteOnly);
    // If encoding fails, the bytes are dropped but the picture is kept, so isNull() is false while
    // mimeType() reports no type.
    if (!picture.save(&buffer, "PNG"))
        attachment.m_data.clear();
    return attachment;
}

ShareContent::ShareContent(const QString &content, const QString &defaultContent,
                           const ShareAttachment &image, const QString &title, const QString &url,
                           const QString &description, ShareMediaType mediaType)
    : m_content(content)
    , m_defaultContent(defaultContent)
    , m_image(image)
    , m_title(title)
    , m_url(url)
    , m_description(description)
    , m_mediaType(mediaType)
{
}

ShareContent::Resolved ShareContent::resolvedFor(ShareType type) const
{
    Resolved out;
    out.content = m_content.isEmpty() ? m_defaultContent : m_content;
    out.title = m_title;
    out.url = m_url;
    out.image = m_image;
    out.mediaType = m_mediaType;
    out.description = m_description;
    // Moments fields resolve against the already defaulted text, so an inherited content field
    // still falls back to the default content. The description is never replaced.
    if (type == ShareType::WeChatTimeline && m_moments) {
        out.mediaType = m_moments->type.resolve(out.mediaType);
        out.content = m_moments->content.resolve(out.content);
        out.title = m_moments->title.resolve(out.title);
        out.url = m_moments->url.resolve(out.url);
        out.image = m_moments->image.resolve(out.image);
    }
    return out;
}

} // namespace platform
