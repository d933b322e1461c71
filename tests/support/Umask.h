#pragma once

#include <sys/stat.h>
#include <sys/types.h>

/** The process's file mode mask set for a test and restored after it. */
class Umask
{
public:
    explicit Umask(mode_t mask)
        : m_previous(::umask(mask))
    {
    }
    ~Umask() { ::umask(m_previous); }
    Umask(const Umask &) = delete;
    Umask &operator=(const Umask &) = delete;

private:
    mode_t m_previous;
};
