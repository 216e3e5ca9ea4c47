#include "platform/win/RegistryStore.h"

#include "platform/win/AtomicWrite.h"
#include "platform/win/FileStamp.h"
#include "platform/win/PlatformIni.h"
#include "platform/win/RegistryHive.h"
#include "platform/win/Trace.h"

#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace korvan::win {
namespace {

// The file of a root key as read last, and how to tell whether another program changed it.
struct LoadedHive {
    RegistryHive hive;
    bool readable = true;  // false when the file could not be parsed whole: writes are refused
    bool stale = false;    // memory went ahead of a failed write: read the file again
    FileStamp seen;        // of the file as read or written last
    explicit LoadedHive(std::string rootName) : hive(std::move(rootName)) {}
};

struct OpenKey {
    HKEY root = 0;  // HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER
    std::string file;
    std::vector<std::string> path;
    std::uint32_t access = 0;
    bool isHandle = false;  // an opened key (a root key always exists)
};

// An exclusive lock file beside the hive while it is read, changed and written.
class HiveLock {
public:
    explicit HiveLock(const std::string& file) {
        fd_ = ::open((file + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ >= 0) ::flock(fd_, LOCK_EX);
    }
    ~HiveLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    HiveLock(const HiveLock&) = delete;
    HiveLock& operator=(const HiveLock&) = delete;

private:
    int fd_ = -1;
};

class Store {
public:
    static Store& Instance() {
        static Store store;
        return store;
    }

    std::mutex mutex;

    // The root of `key` and the path it names, when it is a known root or an open key.
    bool Resolve(HKEY key, OpenKey& out) {
        if (const auto it = handles_.find(key); it != handles_.end()) {
            out = it->second;
            out.isHandle = true;
            return true;
        }
        out = OpenKey{};
        out.access = KEY_ALL_ACCESS;
        switch (key) {
        case HKEY_LOCAL_MACHINE:
        case HKEY_CURRENT_USER:
            out.root = key;
            break;
        case HKEY_CLASSES_ROOT:
            out.root = HKEY_LOCAL_MACHINE;
            out.path = {"SOFTWARE", "Classes"};
            break;
        default:
            return false;
        }
        out.file = RegistryFileOf(out.root);
        return true;
    }

    HKEY AddHandle(OpenKey key) {
        const HKEY handle = next_++;
        handles_.emplace(handle, std::move(key));
        return handle;
    }

    bool CloseHandle(HKEY handle) { return handles_.erase(handle) > 0; }

    // The hive of `file`, read again when the file changed since it was read last.
    LoadedHive& Hive(HKEY root, const std::string& file) {
        auto it = hives_.find(file);
        if (it == hives_.end())
            it = hives_.emplace(file, std::make_unique<LoadedHive>(RootName(root))).first;
        LoadedHive& loaded = *it->second;
        const FileStamp now = FileStamp::Of(file);
        if (loaded.stale || now != loaded.seen) Load(loaded, file, now);
        return loaded;
    }

    long Save(LoadedHive& loaded, const std::string& file) {
        const WriteResult result = AtomicWriteFile(file, loaded.hive.Format());
        if (!result) {
            LogError("Registry::Save", result.error);
            loaded.stale = true;
            return ERROR_CANTWRITE;
        }
        loaded.seen = FileStamp::Of(file);
        return ERROR_SUCCESS;
    }

private:
    static std::string RootName(HKEY root) {
        return root == HKEY_CURRENT_USER ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
    }

    static void Load(LoadedHive& loaded, const std::string& file, const FileStamp& now) {
        loaded.seen = now;
        loaded.stale = false;
        loaded.readable = true;
        if (!now.exists) {
            loaded.hive.Parse("", nullptr);
            return;
        }
        std::ifstream in(file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::vector<std::string> errors;
        if (!in.good() && !in.eof()) errors.push_back("cannot read the file");
        loaded.hive.Parse(bytes, &errors);
        if (!errors.empty()) {
            loaded.readable = false;
            for (const auto& e : errors) LogError("Registry::Load", file + " " + e);
        }
    }

    std::map<HKEY, OpenKey> handles_;
    std::map<std::string, std::unique_ptr<LoadedHive>> hives_;
    HKEY next_ = 0x1000;
};

std::vector<std::string> Join(std::vector<std::string> path, std::string_view subKey) {
    for (auto& part : SplitKeyPath(subKey)) path.push_back(std::move(part));
    return path;
}

// Runs `change` on the key of `key` + `subKey` under the hive's lock, then saves when asked.
// `change` returns the result and sets `save` when it changed something.
template <typename Change>
long Modify(HKEY key, std::string_view subKey, std::uint32_t needAccess, Change change) {
    Store& store = Store::Instance();
    std::lock_guard guard(store.mutex);
    OpenKey open;
    if (!store.Resolve(key, open)) return ERROR_INVALID_HANDLE;
    if ((open.access & needAccess) != needAccess) return ERROR_ACCESS_DENIED;
    HiveLock lock(open.file);
    LoadedHive& loaded = store.Hive(open.root, open.file);
    bool save = false;
    const long result = change(loaded.hive, Join(open.path, subKey), open, save);
    if (!save) return result;
    if (!loaded.readable) {
        LogError("Registry::Save", open.file + " is not written: it could not be read whole");
        loaded.stale = true;
        return ERROR_BADDB;
    }
    const long saved = store.Save(loaded, open.file);
    return saved != ERROR_SUCCESS ? saved : result;
}

// Runs `read` on the existing key of `key`; ERROR_KEY_DELETED when an open key has gone.
template <typename Read>
long Query(HKEY key, std::uint32_t needAccess, Read read) {
    Store& store = Store::Instance();
    std::lock_guard guard(store.mutex);
    OpenKey open;
    if (!store.Resolve(key, open)) return ERROR_INVALID_HANDLE;
    if ((open.access & needAccess) != needAccess) return ERROR_ACCESS_DENIED;
    RegistryKey* found = store.Hive(open.root, open.file).hive.Find(open.path);
    if (found == nullptr) return open.isHandle ? ERROR_KEY_DELETED : ERROR_FILE_NOT_FOUND;
    return read(*found);
}

}  // namespace

std::string RegistryFileOf(HKEY root) {
    const PlatformSettings settings = LoadPlatformSettings();
    switch (root) {
    case HKEY_LOCAL_MACHINE:
    case HKEY_CLASSES_ROOT:
        return settings.registryLocalMachine.string();
    case HKEY_CURRENT_USER:
        return settings.registryCurrentUser.string();
    default:
        return {};
    }
}

long RegCreateKeyEx(HKEY key, std::string_view subKey, std::uint32_t access, HKEY* result,
                    std::uint32_t* disposition) {
    if (result == nullptr) return ERROR_INVALID_PARAMETER;
    OpenKey made;
    const long status = Modify(key, subKey, KEY_CREATE_SUB_KEY,
                               [&](RegistryHive& hive, const std::vector<std::string>& path,
                                   const OpenKey& parent, bool& save) {
                                   bool created = false;
                                   hive.Create(path, &created);
                                   save = created;
                                   if (disposition != nullptr)
                                       *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
                                   made = OpenKey{parent.root, parent.file, path, access, true};
                                   return ERROR_SUCCESS;
                               });
    if (status != ERROR_SUCCESS) return status;
    Store& store = Store::Instance();
    std::lock_guard guard(store.mutex);
    *result = store.AddHandle(std::move(made));
    return ERROR_SUCCESS;
}

long RegOpenKeyEx(HKEY key, std::string_view subKey, std::uint32_t access, HKEY* result) {
    if (result == nullptr) return ERROR_INVALID_PARAMETER;
    Store& store = Store::Instance();
    std::lock_guard guard(store.mutex);
    OpenKey open;
    if (!store.Resolve(key, open)) return ERROR_INVALID_HANDLE;
    open.path = Join(std::move(open.path), subKey);
    open.access = access;
    if (store.Hive(open.root, open.file).hive.Find(open.path) == nullptr) return ERROR_FILE_NOT_FOUND;
    *result = store.AddHandle(std::move(open));
    return ERROR_SUCCESS;
}

long RegCloseKey(HKEY key) {
    if (key >= HKEY_CLASSES_ROOT && key <= HKEY_CURRENT_CONFIG) return ERROR_SUCCESS;
    Store& store = Store::Instance();
    std::lock_guard guard(store.mutex);
    return store.CloseHandle(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

long RegQueryValueEx(HKEY key, std::string_view valueName, RegValue* value) {
    return Query(key, KEY_QUERY_VALUE, [&](const RegistryKey& k) {
        const RegValue* found = k.Value(valueName);
        if (found == nullptr) return ERROR_FILE_NOT_FOUND;
        if (value != nullptr) *value = *found;
        return ERROR_SUCCESS;
    });
}

long RegSetValueEx(HKEY key, std::string_view valueName, const RegValue& value) {
    return Modify(key, {}, KEY_SET_VALUE,
                  [&](RegistryHive& hive, const std::vector<std::string>& path, const OpenKey&, bool& save) {
                      RegistryKey* k = hive.Find(path);
                      if (k == nullptr) return ERROR_KEY_DELETED;
                      const RegValue* old = k->Value(valueName);
                      if (old != nullptr && *old == value) return ERROR_SUCCESS;
                      k->SetValue(valueName, value);
                      save = true;
                      return ERROR_SUCCESS;
                  });
}

long RegDeleteValue(HKEY key, std::string_view valueName) {
    return Modify(key, {}, KEY_SET_VALUE,
                  [&](RegistryHive& hive, const std::vector<std::string>& path, const OpenKey&, bool& save) {
                      RegistryKey* k = hive.Find(path);
                      if (k == nullptr) return ERROR_KEY_DELETED;
                      save = k->DeleteValue(valueName);
                      return save ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
                  });
}

namespace {

long DeleteKeyAt(HKEY key, std::string_view subKey, bool withSubkeys) {
    return Modify(key, subKey, 0,
                  [&](RegistryHive& hive, const std::vector<std::string>& path, const OpenKey& open, bool& save) {
                      RegistryKey* k = hive.Find(path);
                      if (k == nullptr) return ERROR_FILE_NOT_FOUND;
                      if (!withSubkeys && !k->subkeys.empty()) return ERROR_ACCESS_DENIED;
                      if (path.size() == open.path.size()) {
                          // The key itself: RegDeleteTree empties it, RegDeleteKey refuses a root.
                          if (!withSubkeys && path.empty()) return ERROR_ACCESS_DENIED;
                          if (withSubkeys) {
                              save = !k->values.empty() || !k->subkeys.empty();
                              k->values.clear();
                              k->subkeys.clear();
                              return ERROR_SUCCESS;
                          }
                      }
                      std::vector<std::string> parentPath(path.begin(), path.end() - 1);
                      save = hive.Find(parentPath)->DeleteSubkey(path.back());
                      return ERROR_SUCCESS;
                  });
}

}  // namespace

long RegDeleteKey(HKEY key, std::string_view subKey) { return DeleteKeyAt(key, subKey, false); }

long RegDeleteTree(HKEY key, std::string_view subKey) { return DeleteKeyAt(key, subKey, true); }

long RegEnumKeyEx(HKEY key, std::uint32_t index, std::string* name) {
    return Query(key, KEY_ENUMERATE_SUB_KEYS, [&](const RegistryKey& k) {
        if (index >= k.subkeys.size()) return ERROR_NO_MORE_ITEMS;
        if (name != nullptr) *name = k.subkeys[index]->name;
        return ERROR_SUCCESS;
    });
}

long RegEnumValue(HKEY key, std::uint32_t index, std::string* name, RegValue* value) {
    return Query(key, KEY_QUERY_VALUE, [&](const RegistryKey& k) {
        if (index >= k.values.size()) return ERROR_NO_MORE_ITEMS;
        if (name != nullptr) *name = k.values[index].first;
        if (value != nullptr) *value = k.values[index].second;
        return ERROR_SUCCESS;
    });
}

long RegQueryInfoKey(HKEY key, std::uint32_t* subKeys, std::uint32_t* values) {
    return Query(key, KEY_QUERY_VALUE, [&](const RegistryKey& k) {
        if (subKeys != nullptr) *subKeys = static_cast<std::uint32_t>(k.subkeys.size());
        if (values != nullptr) *values = static_cast<std::uint32_t>(k.values.size());
        return ERROR_SUCCESS;
    });
}

}  // namespace korvan::win
