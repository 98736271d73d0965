/*
 * Keeps a UTF-8 copy of the message for what() to return.
 */
#include "runtimeerror.h"

#include <utility>

RuntimeError::RuntimeError(Kind kind, QString message)
    : m_kind(kind), m_message(std::move(message)), m_utf8(m_message.toUtf8())
{
}
