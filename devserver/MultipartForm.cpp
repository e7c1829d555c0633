/*
 * Splits a multipart/form-data body at its boundary into parts, each with the name and file name
 * from its Content-Disposition, its Content-Type and its raw bytes. boundaryOf() takes the
 * boundary from the request's Content-Type, dispositionParam() reads one parameter of a part
 * header, and field() looks parts up by name afterwards.
 */
#include "MultipartForm.h"

namespace {

QByteArray boundaryOf(const QByteArray &contentType)
{
    const QList<QByteArray> items = contentType.split(';');
    // The media type must be the first item and is compared case-insensitively; any other type
    // yields no boundary and so no parts.
    if (items.isEmpty() || items.first().trimmed().toLower() != "multipart/form-data")
        return {};
    for (const QByteArray &item : items) {
        const QByteArray t = item.trimmed();
        if (t.toLower().startsWith("boundary=")) {
            QByteArray b = t.mid(9);
            // Surrounding quotes are stripped, so boundary="abc" gives abc; a lone quote or an
            // unbalanced one stays as written.
            if (b.size() >= 2 && b.startsWith('"') && b.endsWith('"'))
                b = b.mid(1, b.size() - 2);
            return b;
        }
    }
    return {};
}

// Value of `key="..."` (or key=token) inside a Content-Disposition header.
QString dispositionParam(const QByteArray &header, const QByteArray &key)
{
    // The search runs on the lowercase copy so that parameter names match in any case, while the
    // value is cut from the original header; both have the same length, so the offsets agree.
    const QByteArray lower = header.toLower();
    qsizetype from = 0;
    while (true) {
        const qsizetype at = lower.indexOf(QByteArray(key + '='), from);
        if (at < 0)
            return {};
        // Must start a parameter: "name=" must not match "filename=".
        if (at > 0 && lower.at(at - 1) != ' ' && lower.at(at - 1) != ';') {
            from = at + 1;
            continue;
        }
        qsizetype pos = at + key.size() + 1;
        if (pos < header.size() && header.at(pos) == '"') {
            // A quoted string, in which "\x" stands for x (the client
            // escapes quotes and backslashes in names that way).
            QByteArray value;
            // An unclosed quote takes the value up to the end of the header.
            for (++pos; pos < header.size() && header.at(pos) != '"'; ++pos) {
                if (header.at(pos) == '\\' && pos + 1 < header.size())
                    ++pos;
                value.append(header.at(pos));
            }
            return QString::fromUtf8(value);
        }
        qsizetype end = header.indexOf(';', pos);
        return QString::fromUtf8(header.mid(pos, end < 0 ? -1 : end - pos).trimmed());
    }
}

} // namespace

MultipartForm MultipartForm::parse(const QByteArray &contentTypeHeader, const QByteArray &body)
{
    MultipartForm form;
    const QByteArray boundary = boundaryOf(contentTypeHeader);
    if (boundary.isEmpty())
        return form;
    const QByteArray delimiter = "--" + boundary;
    // Bytes before the first delimiter are skipped.
    qsizetype pos = body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        if (body.mid(pos, 2) == "--")
            break; // closing delimiter
        if (body.mid(pos, 2) == "\r\n")
            pos += 2;
        const qsizetype headerEnd = body.indexOf("\r\n\r\n", pos);
        if (headerEnd < 0)
            break;
        // A part ends at CRLF plus the delimiter after its headers; without one this part is
        // dropped, but the parts already read are kept.
        const qsizetype next = body.indexOf(QByteArray("\r\n" + delimiter), headerEnd + 4);
        if (next < 0)
            break;
        Part part;
        // Splitting on LF and then trimming each line also removes the CR of each CRLF.
        const QList<QByteArray> headers = body.mid(pos, headerEnd - pos).split('\n');
        for (QByteArray line : headers) {
            line = line.trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon < 0)
                continue;
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "content-disposition") {
                part.name = dispositionParam(value, "name");
                part.fileName = dispositionParam(value, "filename");
            } else if (name == "content-type") {
                part.contentType = value;
            }
        }
        part.data = body.mid(headerEnd + 4, next - headerEnd - 4);
        form.m_parts.append(part);
        // Steps over the CRLF only, which leaves pos on the delimiter so the next turn of the loop
        // skips it the same way as the first.
        pos = next + 2;
    }
    return form;
}

const MultipartForm::Part *MultipartForm::field(const QString &name) const
{
    // The first part with that name wins; the pointer refers into m_parts and stays valid only
    // while this form is alive and unchanged.
    for (const Part &part : m_parts) {
        if (part.name == name)
            return &part;
    }
    return nullptr;
}
