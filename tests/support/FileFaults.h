#pragma once

// Faults of the file system that tests bring about on purpose: a full disk
// and paths that name something other than a regular file.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// Makes writes of regular files fail beyond a few bytes while it lives, as a
// full disk does; unlike permissions this also holds for root. Child
// processes started meanwhile inherit the limit.
class CFileSizeLimit
{
public:
    explicit CFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_Old);
        m_OldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_Old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~CFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_Old);
        std::signal(SIGXFSZ, m_OldHandler);
    }
    CFileSizeLimit(const CFileSizeLimit&) = delete;
    CFileSizeLimit& operator=(const CFileSizeLimit&) = delete;

private:
    rlimit m_Old {};
    void (*m_OldHandler)(int) = nullptr;
};

inline bool MakeFifo(const QString& path)
{
    return mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// Watches a named pipe while it lives: whoever opens the pipe for reading
// (and would wait there for a writer for good) is let go with an empty
// read, and Opened() tells the test that it happened. So code that wrongly
// opens a pipe fails its test instead of hanging it.
class CPipeWatch
{
public:
    explicit CPipeWatch(const QString& path)
        : m_Path(QFile::encodeName(path))
        , m_Thread([this] { Watch(); })
    {
    }
    ~CPipeWatch()
    {
        m_Stop = true;
        m_Thread.join();
    }
    CPipeWatch(const CPipeWatch&) = delete;
    CPipeWatch& operator=(const CPipeWatch&) = delete;

    bool Opened() const { return m_Opened; }

private:
    void Watch()
    {
        while (!m_Stop) {
            // Without a reader a non-blocking open for writing fails; with
            // one it succeeds, and closing at once gives the reader its end.
            const int fd = ::open(m_Path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                m_Opened = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    QByteArray m_Path;
    std::atomic<bool> m_Stop {false};
    std::atomic<bool> m_Opened {false};
    std::thread m_Thread;
};
