#pragma once
// A worker's body never lets an exception end the program. RunCatching runs
// it and hands back what it threw (null when it ran through); the thread
// that waits for the worker rethrows it, so that the exception ends where
// that thread's action ends (the application object's event boundary, see
// ui/KivoApplication.h).
#include <QString>

#include <exception>
#include <functional>

std::exception_ptr RunCatching(const std::function<void()>& work) noexcept;

// What a caught exception says: what() of a standard exception, a fixed
// text for any other; empty for null.
QString ExceptionText(const std::exception_ptr& error);
