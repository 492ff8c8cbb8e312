#include "platform/WorkerExceptions.h"

std::exception_ptr RunCatching(const std::function<void()>& work) noexcept
{
    try {
        work();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

QString ExceptionText(const std::exception_ptr& error)
{
    if (!error)
        return QString();
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("unknown exception");
    }
}
