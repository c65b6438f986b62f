#pragma once
// Failing syncs and renames: while a FileFault lives, the syncs or the renames of the file writer
// and the replace runs fail with its errno (every one, or those numbered first to last), as a disk
// that does not take a block or a file system that refuses a rename would make them.
#include "platform/text/file_writer.h"

#include <climits>
#include <functional>
#include <memory>

namespace testsupport {

class FileFault {
public:
    // The calls of `call` from now are counted from 1; those from `first` to `last` fail.
    // `before`, when given, runs before each call of `call` with its number (a second copy
    // starting, say).
    FileFault(text::FileCall call, int err, int first = 1, int last = INT_MAX,
              std::function<void(int n)> before = {})
        : m_calls(std::make_shared<int>(0)) {
        auto calls = m_calls;
        text::setFileFault([=](text::FileCall c) {
            if (c != call) return 0;
            const int n = ++*calls;
            if (before) before(n);
            return n >= first && n <= last ? err : 0;
        });
    }
    ~FileFault() { text::setFileFault({}); }
    FileFault(const FileFault&) = delete;
    FileFault& operator=(const FileFault&) = delete;

    // How many calls of its kind were made (or refused) so far.
    int calls() const { return *m_calls; }

private:
    std::shared_ptr<int> m_calls;
};

} // namespace testsupport
