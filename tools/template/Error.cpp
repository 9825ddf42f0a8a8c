/*
 * Builds the full text of a refused source once, in the constructor, as the what() of
 * std::runtime_error, so that text() and a plain std::exception handler show the same words.
 */
#include "template/Error.h"

namespace template_source {

TemplateError::TemplateError(const QString& file, int line, const QString& message)
    : std::runtime_error((file.isEmpty() ? message
                                         : line > 0 ? QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(message)
                                                    : QStringLiteral("%1: %2").arg(file, message))
                             .toStdString()),
      m_file(file),
      m_line(line),
      m_message(message) {}

// fromStdString reads UTF-8, which toStdString wrote, so Japanese names come back intact.
QString TemplateError::text() const { return QString::fromStdString(what()); }

}  // namespace template_source
