#pragma once

#include <filesystem>
#include <optional>

// Following links as the kernel does where `fs.protected_symlinks` is on, whether it is on or not.

struct SFollowedPath {
    /// Absolute and free of links; what it names need not exist. Empty when the path cannot be followed.
    std::filesystem::path path;
    /// When the path is empty: the link that this process may not follow, or empty for another reason (a loop, a
    /// link that cannot be read).
    std::filesystem::path refusedLink;
};

/// Follows every link in the path, from the first folder to the last name. A link in a folder that has the sticky
/// bit and that anyone may write to, such as /tmp, is followed only when the process's user owns it or the folder's
/// owner does. Names that do not exist are joined as they stand.
SFollowedPath FollowLinks(const std::filesystem::path& path);
