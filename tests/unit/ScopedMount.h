#pragma once

#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include <sys/mount.h>
#include <unistd.h>

namespace verilune::testing_support {

// A mount for one test, undone when the test ends. Mounting needs root (or the right to mount);
// without it Mounted() is false and the test that needs it is skipped.
class ScopedMount {
public:
    // A 64 KiB file system of its own at `where`.
    static ScopedMount TinyFileSystem(const std::filesystem::path& where) {
        ScopedMount mount(where);
        mount.mounted_ = ::mount("tmpfs", where.c_str(), "tmpfs", 0, "size=64k") == 0;
        return mount;
    }
    // The folder `where` seen read-only through a bind mount over itself.
    static ScopedMount ReadOnly(const std::filesystem::path& where) {
        ScopedMount mount(where);
        mount.mounted_ = ::mount(where.c_str(), where.c_str(), nullptr, MS_BIND, nullptr) == 0;
        if (mount.mounted_ && ::mount(nullptr, where.c_str(), nullptr,
                                      MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            mount.Unmount();
        }
        return mount;
    }

    ScopedMount(ScopedMount&& other) noexcept
        : path_(std::move(other.path_)), mounted_(std::exchange(other.mounted_, false)) {}
    ScopedMount(const ScopedMount&) = delete;
    ScopedMount& operator=(const ScopedMount&) = delete;
    ScopedMount& operator=(ScopedMount&&) = delete;
    ~ScopedMount() { Unmount(); }

    bool Mounted() const { return mounted_; }

private:
    explicit ScopedMount(std::filesystem::path where) : path_(std::move(where)) {}
    void Unmount() {
        if (mounted_) {
            ::umount(path_.c_str());
            mounted_ = false;
        }
    }

    std::filesystem::path path_;
    bool mounted_ = false;
};

// A folder and its files made read-only for one test and writable again at its end: by their
// permissions for an ordinary user, by a read-only bind mount for root, whom permissions do not
// stop. Active() is false when neither works.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path where) : path_(std::move(where)) {
        if (::geteuid() == 0) {
            mount_.emplace(ScopedMount::ReadOnly(path_));
            active_ = mount_->Mounted();
        } else {
            // A folder that refuses new files still lets its writable files be saved in place.
            for (const auto& entry : std::filesystem::directory_iterator(path_)) {
                std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write,
                                             std::filesystem::perm_options::remove);
            }
            std::filesystem::permissions(path_, std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::remove);
            active_ = true;
        }
    }
    ~ReadOnlyFolder() {
        if (!mount_) {
            std::error_code ignored;
            std::filesystem::permissions(path_, std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add, ignored);
        }
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool Active() const { return active_; }

private:
    std::filesystem::path path_;
    std::optional<ScopedMount> mount_;
    bool active_ = false;
};

} // namespace verilune::testing_support
