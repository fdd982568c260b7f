#pragma once

#include <QString>

#include <exception>

namespace nuvex {

// A run-time error with the classic error number and a readable description.
class NuvexError : public std::exception {
public:
    NuvexError(int number, QString description)
        : m_number(number)
        , m_description(std::move(description))
    {
    }

    int number() const { return m_number; }
    const QString& description() const { return m_description; }
    const char* what() const noexcept override { return "nuvex error"; }

    // From the C errno of a failed file operation.
    static NuvexError fromErrno(int err);

    enum : int {
        Overflow = 6,
        OutOfMemory = 7,
        SubscriptOutOfRange = 9,
        BadFileNameOrNumber = 52,
        FileNotFound = 53,
        DeviceIoError = 57,
        FileAlreadyExists = 58,
        DiskFull = 61,
        InputPastEnd = 62,
        PermissionDenied = 70,
        PathFileAccessError = 75,
        BadRecordNumber = 63,
        PathNotFound = 76,
    };

private:
    int m_number;
    QString m_description;
};

// "Sub_x:  Error" + " 53" + ",  '" + description + "'"
QString errorMessage(const QString& prefix, const NuvexError& e);

} // namespace nuvex
