/*
 * A byte queue behind one mutex, so the decoding and output threads may call it at once: Write
 * appends then trims the front, and Read copies from the front and removes what it copied, so
 * bytes leave in arrival order.
 */
#pragma once

#include <QByteArray>

#include <algorithm>
#include <cstring>
#include <mutex>

// Bounded buffer of sound bytes: the decoding thread writes, the sound
// output reads. When full, the oldest bytes give way.
class CAudioRing
{
public:
    explicit CAudioRing(qsizetype capacity) : m_capacity(capacity) {}

    void Write(const char *data, qsizetype size)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_data.append(data, size);
        // With capacity 8, holding 6 and writing 4 leaves the newest 8 bytes, dropping the 2
        // oldest.
        if (m_data.size() > m_capacity)
            m_data.remove(0, m_data.size() - m_capacity);
    }

    qsizetype Read(char *data, qsizetype maxSize)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const qsizetype size = std::min(maxSize, m_data.size());
        memcpy(data, m_data.constData(), size_t(size));
        m_data.remove(0, size);
        return size;
    }

    qsizetype Available() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_data.size();
    }

    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_data.clear();
    }

private:
    mutable std::mutex m_mutex;
    QByteArray m_data;
    qsizetype m_capacity;
};
