#pragma once
// A private work folder below the user folder, open to its owner only
// (mkdtemp): files unpacked from or packed into an archive are kept there,
// never in a folder of the user's. It is removed with everything in it when
// the object ends.

#include <string>

namespace lumidoc::util {

class PrivateFolder {
public:
    // Makes "<user folder>/<prefix>XXXXXX"; Path() stays empty when it
    // cannot be made.
    explicit PrivateFolder(const char* prefix);
    // Makes "<parent>/<prefix>XXXXXX" inside an existing instrument folder.
    PrivateFolder(const char* parent, const char* prefix);
    ~PrivateFolder() { Remove(); }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    // The folder as an instrument path; empty when there is none.
    const char* Path() const { return path_.c_str(); }
    bool IsMade() const { return !path_.empty(); }
    // Removes the folder and its contents now; a symbolic link inside is
    // removed itself, never followed.
    void Remove();

private:
    std::string path_;
};

} // namespace lumidoc::util
