#pragma once
// Whether a table file changed since it was read, told without attaching it: a commit of this
// process on it, a commit of another connection or copy (SQLite's change counter in the header,
// the size and times of the file), or its replacement by another file.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>
#include <utility>

namespace db {

struct FileState {
    bool valid = false;   // a file whose state can be told: there, readable, no journal beside it
    bool settled = false; // last changed long enough ago that a change within the same tick shows
    qint64 device = 0, inode = 0, size = 0, mtimeNs = 0, ctimeNs = 0;
    quint32 changeCounter = 0;
    quint64 localWrites = 0;
    bool operator==(const FileState& o) const;
    // The state as text to keep beyond the run (without this run's commits); empty when not valid.
    QByteArray stamp() const;
};

FileState fileState(const QString& path);
QVector<FileState> fileStates(const QStringList& paths);

// A value read from table files, kept with the states the files had before it was read; found
// again only while none of them changed. `key` names what else the value was read for.
template <class T> class KeptRead {
public:
    const T* find(const QString& key, const QVector<FileState>& now) const {
        if (!m_entry || m_entry->key != key || m_entry->states != now) return nullptr;
        for (const FileState& s : now)
            if (!s.valid || !s.settled) return nullptr;
        return &m_entry->value;
    }
    void keep(const QString& key, const QVector<FileState>& before, T value) {
        m_entry.reset();
        for (const FileState& s : before)
            if (!s.valid || !s.settled) return;
        m_entry = Entry{key, before, std::move(value)};
    }

private:
    struct Entry {
        QString key;
        QVector<FileState> states;
        T value;
    };
    std::optional<Entry> m_entry;
};

} // namespace db
