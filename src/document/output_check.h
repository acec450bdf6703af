#pragma once

// An output never replaces what its command reads: the check every command that writes makes before it
// writes anything, the window's saves and mirelo-ani's subcommands alike.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace mirelo {

// The input that writing the file `output` would replace: the same file on the disk (another spelling of
// its name, a hard link, a symbolic link to it), or, for names that do not exist yet, the same absolute
// clean path. Nothing when the output is none of them.
std::optional<QString> InputAt(const QString& output, const QStringList& inputs);

// The input that writing files into the folder `dir` would replace, when the files written are those
// whose bare names `written` takes (the frames of a render, whose count is known only at the end).
std::optional<QString> InputInFolder(const QString& dir, const QStringList& inputs,
                                     const std::function<bool(const QString& name)>& written);

}  // namespace mirelo
