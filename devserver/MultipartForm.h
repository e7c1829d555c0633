#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Reads a multipart/form-data body into its parts. Malformed input gives
// fewer (or no) parts, never an error: uploads without a file part are legal.
class MultipartForm
{
public:
    struct Part
    {
        QString name;
        QString fileName;
        QByteArray contentType;
        QByteArray data;
    };

    static MultipartForm parse(const QByteArray &contentTypeHeader, const QByteArray &body);

    const QList<Part> &parts() const { return m_parts; }
    // The part of the form field `name`, or nullptr.
    const Part *field(const QString &name) const;

private:
    QList<Part> m_parts;
};
