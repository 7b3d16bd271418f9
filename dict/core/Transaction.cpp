#include "dict/core/Transaction.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <utility>

#include "i18n/Messages.h"

namespace dict {

namespace {

// The folders `dir` needs, made when `use` says so: those it made, outermost first.
std::vector<std::string> MakeFolder(const std::string& dir, TTransaction::TFolderUse use) {
    if (use != TTransaction::TFolderUse::MadeWhenMissing) {
        return {};
    }
    std::vector<std::string> made = MissingFolders(dir);
    std::filesystem::create_directories(dir);
    return made;
}

// Removes `made` (outermost first) again, innermost first; each only while it is empty.
void RemoveFolders(const std::vector<std::string>& made) {
    for (auto folder = made.rbegin(); folder != made.rend(); ++folder) {
        std::error_code ignored;
        std::filesystem::remove(*folder, ignored);
    }
}

// What identifies the file `name` names, links followed; none when it cannot be seen (reading
// it says why).
std::optional<std::pair<dev_t, ino_t>> IdentityOf(const TDescriptionName& name) {
    struct stat status {};
    if (stat(name.path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return std::pair{status.st_dev, status.st_ino};
}

}  // namespace

std::vector<TDescriptionName> Distinct(const std::vector<TDescriptionName>& names) {
    std::vector<TDescriptionName> distinct;
    std::set<std::pair<dev_t, ino_t>> seen;
    for (const auto& name : names) {
        const auto identity = IdentityOf(name);
        if (!identity || seen.insert(*identity).second) {
            distinct.push_back(name);
        }
    }
    return distinct;
}

std::string ReadDescription(const TDescriptionName& name, const TFolder& top) {
    if (name.fromTop.empty()) {
        return ReadRegularFile(name.path, kDescriptionFile);
    }
    return top.Read(name.fromTop, name.path, kDescriptionFile);
}

TTransaction::TTransaction(const std::string& dir, TFolderUse use,
                           const TDescriptionsOf& descriptionsOf)
    : m_madeFolders(MakeFolder(dir, use)), m_replacement(std::make_unique<TFileReplacement>()) {
    try {
        m_folder = std::make_unique<TFolder>(dir);
        const std::vector<TDescriptionName> names = Distinct(descriptionsOf(*m_folder));
        const TFolder top(*m_folder, "..", FolderAbove(dir));
        // The descriptions first, in one order whatever order they were named in, then the
        // folder: so that two runs never wait for each other for ever.
        std::vector<std::pair<std::optional<std::pair<dev_t, ino_t>>, size_t>> order;
        order.reserve(names.size());
        for (size_t i = 0; i < names.size(); ++i) {
            order.emplace_back(IdentityOf(names[i]), i);
        }
        std::sort(order.begin(), order.end());
        m_descriptions.resize(names.size());
        for (const auto& [identity, i] : order) {
            m_descriptions[i] = names[i].fromTop.empty()
                                    ? std::make_unique<TLockedFile>(names[i].path, kDescriptionFile)
                                    : std::make_unique<TLockedFile>(
                                          top, names[i].fromTop, names[i].path, kDescriptionFile);
        }
        m_folder->Lock();
    } catch (...) {
        m_descriptions.clear();
        m_folder.reset();
        RemoveFolders(m_madeFolders);
        throw;
    }
}

TTransaction::~TTransaction() {
    // What is aside goes first, so that the folders made are empty again.
    m_replacement.reset();
    m_folder.reset();
    if (!m_committed) {
        RemoveFolders(m_madeFolders);
    }
}

void TTransaction::ReplaceDescription(size_t index, std::string_view text) {
    m_replacement->Stage(m_descriptions.at(index)->Path(), text, TLinkTarget::Follow);
}

void TTransaction::ReplaceInFolder(const std::string& name, std::string_view text) {
    // Only inside the folder: a name is one plain component.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
        throw FileError(m_folder->Path(),
                        platform::i18n::TrFormat("no file named \"%s\" is written", {name}));
    }
    m_folder->Watch(name);
    m_replacement->Stage(m_folder->PathOf(name), text, TLinkTarget::Replace);
}

void TTransaction::Commit() {
    m_replacement->Commit([this] {
        for (const auto& description : m_descriptions) {
            description->CheckUnchanged();
        }
        m_folder->CheckUnchanged();
    });
    m_committed = true;
}

}  // namespace dict
