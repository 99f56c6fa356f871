#pragma once
// Writing the finished PDF so that a failure never costs the reader the file already there.
#include <QByteArray>
#include <QString>
#include <optional>

namespace handout {

// Writes `bytes` to `path` whole or not at all: a regular file (or a new one) is written to a
// temporary file in the same folder, flushed to disk and renamed over `path` only then; the
// hang-up, interrupt, quit and termination signals wait until the rename is done or the
// temporary file is gone, so no signal leaves a partial or stray file. A device or pipe (such as
// /dev/stdout) cannot be renamed over and is written directly; a pipe closed early is reported
// as on standard output (below). Nothing on success, otherwise the reason, as the system gives it.
std::optional<QString> writeWhole(const QString& path, const QByteArray& bytes);

// Writes `bytes` to standard output. A reader that closes the pipe early (`| head`) is a
// failure with its reason, not the end of the tool by SIGPIPE: the signal is ignored from the
// first call on, so the write returns the error instead.
std::optional<QString> writeToStandardOutput(const QByteArray& bytes);

}  // namespace handout
