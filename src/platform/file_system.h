#pragma once
// The folder and file helpers the system uses: existence tests, creation, deletion, renaming.
// Nothing here deletes recursively.
#include <QString>

namespace FileSystemObject {
bool FolderExists(const QString& path);
bool CreateFolder(const QString& path);
// Removes the folder only when it is empty; never removes what it holds.
bool DeleteFolder(const QString& path);
bool FileExists(const QString& path);
}  // namespace FileSystemObject

namespace fs {
// Deletes a file when it exists; true when it is gone afterwards. For the program's own files beside the books
// (temporary twins and copies, marks, the journal); a file of the books goes through deleteBookFile.
bool deleteFile(const QString& path);
// Deletes a file of the books: inside a command's write journal it is kept there first, so that the command put
// back brings it back. Throws FileError when the journal cannot keep it, and while the books wait for the next
// start; true when it is gone afterwards.
bool deleteBookFile(const QString& path);
// Renames old over new atomically (the new name is replaced when it exists) and durably. Inside a command's
// write journal, throws FileError when that cannot keep the file replaced.
bool renameFile(const QString& oldPath, const QString& newPath);
}  // namespace fs
