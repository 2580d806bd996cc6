#pragma once
// The run-time error of this program: a number, a description and the name of
// the routine that raised it.  Errors travel as exceptions from the routine
// that raises them to the one guard of the event handler that reaches it,
// which shows them in the error box; routines that "catch" an error in the
// original design catch platform::Error and test number().

#include <QString>

#include <exception>
#include <string>

namespace platform {

class Error : public std::exception {
public:
    Error(long number, QString description, QString source = {});

    long number() const noexcept { return m_number; }
    const QString& description() const noexcept { return m_description; }
    const QString& source() const noexcept { return m_source; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    long m_number;
    QString m_description;
    QString m_source;
    std::string m_what;
};

// Error numbers of the run time that several layers raise.
namespace errors {
constexpr long TypeMismatch = 13;
constexpr long Overflow = 6;
constexpr long FileNotFound = 53;
constexpr long PermissionDenied = 70;
constexpr long PathNotFound = 76;
constexpr long InvalidProcedureCall = 5;
constexpr long OutOfMemory = 7;
constexpr long InternalError = 51;
constexpr long DeviceIOError = 57;
constexpr long FileAlreadyExists = 58;
}  // namespace errors

// The run-time error that an exception caught in a guard stands for, worded
// for a box: a platform::Error as it is; std::bad_alloc as "Out of memory"
// (7); a std::system_error of the system as "Internal error" (51) followed
// by the system's reason; any other exception as "Internal error" alone,
// its own text (a library's, in English) written to the standard error
// stream.  The texts are in the language of textLanguage() (language.h).
Error errorFromException(const std::exception& e);

}  // namespace platform
