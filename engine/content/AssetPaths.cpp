/*
 * Decides whether a path written in content may be used, and where it leads. check() refuses bad
 * spellings by the text alone, then follows symbolic links and compares the real place with the
 * real content root; resolve() keeps its answers by kind and path. leavesContent() asks a narrower
 * question about a file named directly, and contentRelative() turns a real place back into a
 * content path. The two forms of the root, as given and with links followed, are set once in the
 * constructor.
 */
#include "engine/content/AssetPaths.h"

#include "engine/content/ContentError.h"

#include <cctype>
#include <system_error>

namespace engine {
namespace {

// Compares whole segments, so "a/../b" is caught while "a..b" and "..a" are ordinary names.
bool hasDotDotSegment(std::string_view path) {
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        if (path.substr(0, slash) == "..") {
            return true;
        }
        if (slash == std::string_view::npos) {
            break;
        }
        path.remove_prefix(slash + 1);
    }
    return false;
}

// Reads the first character unasked, so the path must not be empty; check() has refused that case
// before. A drive prefix such as "C:" counts as absolute on each platform, so that content is
// judged alike everywhere.
bool isAbsolute(std::string_view path) {
    const bool drive =
        path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
    return path.front() == '/' || drive;
}

bool isInside(const std::filesystem::path& real, const std::filesystem::path& root) {
    // The relative path is empty when the two have no common base, and starts with ".." when
    // `real` lies elsewhere. The root itself gives "." and counts as inside.
    const std::filesystem::path relative = real.lexically_relative(root);
    return !relative.empty() && *relative.begin() != "..";
}

} // namespace

AssetPaths::AssetPaths(std::filesystem::path contentRoot) : root_(std::move(contentRoot)) {
    std::error_code error;
    realRoot_ = std::filesystem::weakly_canonical(std::filesystem::absolute(root_, error), error);
}

const AssetPaths::Resolved& AssetPaths::resolve(std::string_view path, std::string_view what) {
    // The NUL keeps the two halves of the key apart. `what` belongs in it because the stored fault
    // text names the kind. A stored answer is not renewed, so a file that appears later is still
    // reported missing by this object.
    std::string key(what);
    key += '\0';
    key += path;
    auto it = known_.find(key);
    if (it == known_.end()) {
        it = known_.emplace(std::move(key), check(path, what)).first;
    }
    return it->second;
}

std::string AssetPaths::contentRelative(const std::filesystem::path& real) const {
    return isInside(real, realRoot_) ? real.lexically_relative(realRoot_).generic_string()
                                     : std::string();
}

std::string AssetPaths::leavesContent(const std::filesystem::path& file) const {
    std::error_code error;
    // Only the text is tidied here, with no link followed, to learn where the file claims to be.
    // It may be named through either form of the root, so both are tried below.
    const std::filesystem::path named = std::filesystem::absolute(file, error).lexically_normal();
    const std::filesystem::path root = std::filesystem::absolute(root_, error).lexically_normal();
    if (error || !(isInside(named, root) || isInside(named, realRoot_))) {
        return {};
    }
    const std::filesystem::path real = std::filesystem::weakly_canonical(named, error);
    if (error || isInside(real, realRoot_)) {
        return {};
    }
    return "leads outside the content folder through a symbolic link";
}

AssetPaths::Resolved AssetPaths::check(std::string_view path, std::string_view what) const {
    Resolved out;
    const std::string kind(what);
    if (path.empty()) {
        out.fault = "empty " + kind + " path";
        return out;
    }
    if (path.find('\0') != std::string_view::npos) {
        out.fault = kind + " path " + inQuotes(path) + " contains a NUL byte";
        return out;
    }
    if (path.find('\\') != std::string_view::npos) {
        out.fault =
            kind + " path " + inQuotes(path) + " contains a backslash; separate folders with /";
        return out;
    }
    if (isAbsolute(path)) {
        out.fault = kind + " path " + inQuotes(path) +
                    " is absolute; paths are relative to the content folder";
        return out;
    }
    if (hasDotDotSegment(path)) {
        out.fault = kind + " path " + inQuotes(path) +
                    " has a \"..\" segment; paths stay inside the content folder";
        return out;
    }
    out.file = root_ / std::filesystem::path(path);
    std::error_code error;
    out.real = std::filesystem::weakly_canonical(std::filesystem::absolute(out.file, error), error);
    if (error) {
        out.fault = kind + " path " + inQuotes(path) + " cannot be followed: " + error.message();
        return out;
    }
    // Text checks cannot see a link, so the place it really leads to is compared with the root,
    // which has had its own links followed as well.
    if (!isInside(out.real, realRoot_)) {
        out.fault = kind + " path " + inQuotes(path) +
                    " leads outside the content folder through a symbolic link";
        return out;
    }
    const std::filesystem::file_status status = std::filesystem::status(out.real, error);
    if (!std::filesystem::exists(status)) {
        out.fault = "missing " + kind + " " + inQuotes(path);
    } else if (std::filesystem::is_directory(status)) {
        out.fault = kind + " path " + inQuotes(path) + " names a folder, not a file";
    }
    return out;
}

} // namespace engine
