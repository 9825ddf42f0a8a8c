#pragma once
// A refused template source: the file and the line of the fault and what is wrong, shown
// by the build as "file:line: message".

#include <QString>
#include <stdexcept>

namespace template_source {

class TemplateError : public std::runtime_error {
public:
    // line 0: the file as a whole; an empty file: the source as a whole.
    TemplateError(const QString& file, int line, const QString& message);
    const QString& file() const { return m_file; }
    int line() const { return m_line; }
    const QString& message() const { return m_message; }
    // "file:line: message" (or "file: message", or the message alone).
    QString text() const;

private:
    QString m_file;
    int m_line;
    QString m_message;
};

}  // namespace template_source
