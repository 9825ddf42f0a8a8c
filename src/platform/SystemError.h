#pragma once
// The program's own failures. Each says what happened in the system's words, fit for the
// user: message(), and what() in UTF-8. Every failure type of the program derives from
// SystemError; the failure door (platform/ui/Failure.h) shows these in their own words and
// any other failure as one it did not expect.

#include <QString>
#include <stdexcept>

namespace platform {

class SystemError : public std::runtime_error {
public:
    explicit SystemError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

}  // namespace platform
