#include "classlib/Links.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace fs = std::filesystem;

namespace {

/// As the kernel counts them for one lookup.
constexpr int kMostLinks = 40;

/// An error while deciding refuses too.
bool MayFollow(const fs::path& link, const struct stat& linkStatus) {
    struct stat folder {};
    if (lstat(link.parent_path().c_str(), &folder) != 0) {
        return false;
    }
    const bool isShared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !isShared || linkStatus.st_uid == geteuid() || linkStatus.st_uid == folder.st_uid;
}

/// The names of the path, for taking from the back, so that the first comes first.
void PushNames(std::vector<fs::path>& pending, const fs::path& path) {
    const fs::path relative = path.relative_path();
    const std::vector<fs::path> names(relative.begin(), relative.end());
    pending.insert(pending.end(), names.rbegin(), names.rend());
}

}  // namespace

SFollowedPath FollowLinks(const fs::path& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    if (error) {
        return {};
    }
    std::vector<fs::path> pending;
    PushNames(pending, absolute);
    fs::path followed = absolute.root_path();
    for (int links = 0; !pending.empty();) {
        const fs::path name = std::move(pending.back());
        pending.pop_back();
        if (name.empty() || name == ".") {
            continue;
        }
        if (name == "..") {
            followed = followed.parent_path();
            continue;
        }
        const fs::path next = followed / name;
        struct stat status {};
        if (lstat(next.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            followed = next;
            continue;
        }
        if (!MayFollow(next, status)) {
            return {.path = {}, .refusedLink = next};
        }
        const fs::path target = fs::read_symlink(next, error);
        if (error || ++links > kMostLinks) {
            return {};
        }
        if (target.is_absolute()) {
            followed = target.root_path();
        }
        PushNames(pending, target);
    }
    return {.path = followed, .refusedLink = {}};
}
