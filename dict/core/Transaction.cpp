#include "dict/core/Transaction.h"

#include <filesystem>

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

}  // namespace

TTransaction::TTransaction(const std::string& description, const std::string& dir, TFolderUse use)
    // The description first, then the folder: every command takes the two in this order, so
    // that two runs never wait for each other for ever.
    : m_description(description, kDescriptionFile),
      m_madeFolders(MakeFolder(dir, use)),
      m_replacement(std::make_unique<TFileReplacement>()) {
    try {
        m_folder = std::make_unique<TFolder>(dir);
        m_folder->Lock();
    } catch (...) {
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

void TTransaction::ReplaceDescription(std::string_view text) {
    m_replacement->Stage(m_description.Path(), text, TLinkTarget::Follow);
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
        m_description.CheckUnchanged();
        m_folder->CheckUnchanged();
    });
    m_committed = true;
}

}  // namespace dict
