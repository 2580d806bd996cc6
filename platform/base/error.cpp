/*
 * Builds platform::Error values, whose what() text is the number, a colon and the description,
 * e.g. 482 with "Printer error" gives "482: Printer error".
 */
#include "platform/base/error.h"

#include "platform/base/language.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <system_error>

namespace platform {

Error::Error(long number, QString description, QString source)
    : m_number(number), m_description(std::move(description)), m_source(std::move(source))
{
    m_what = std::to_string(m_number) + ": " + m_description.toStdString();
}

// Checked in order: an Error is copied as is, bad_alloc becomes OutOfMemory, and a system_error of
// the system or generic category becomes InternalError with strerror of its code.
Error errorFromException(const std::exception& e)
{
    if (const auto* erro = dynamic_cast<const Error*>(&e))
        return *erro;
    if (dynamic_cast<const std::bad_alloc*>(&e))
        return Error(errors::OutOfMemory, runTimeErrorText(errors::OutOfMemory));
    if (const auto* sistema = dynamic_cast<const std::system_error*>(&e)) {
        const std::error_category& categoria = sistema->code().category();
        if (categoria == std::system_category() || categoria == std::generic_category())
            return Error(errors::InternalError,
                         runTimeErrorText(errors::InternalError, QString::fromLocal8Bit(std::strerror(sistema->code().value()))));
    }
    // Any other exception, a system_error of another category among them, is printed to stderr
    // before becoming a plain InternalError.
    std::fprintf(stderr, "%s\n", e.what());
    return Error(errors::InternalError, runTimeErrorText(errors::InternalError));
}

}  // namespace platform
