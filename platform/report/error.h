#pragma once
// The report engine's one error type. Its message is German and names the template, the formula
// or the table at fault, so that the caller can show it as it stands.
#include <QString>
#include <stdexcept>

namespace report {

class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace report
