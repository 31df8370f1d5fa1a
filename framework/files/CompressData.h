#pragma once

#include "framework/filters/CompressMethod.h"

enum class CopyOperation
{
    // Asks before replacing.
    All = 0,
    // Deletes the source after copying.
    Move = 1,
    // Only what is missing or older in the destination, without asking.
    OnlyNewer = 2,
    OnlyExisting = 3
};

// The options that travel with a copy, move or test: how data is to be stored, how a tree is walked, and what
// becomes of existing items. The defaults are those of a plain recursive copy.
class CCompressData
{
public:
    struct Settings
    {
        CRefPtr<CCompressMethod> targetMethod = {};
        // An index into the target method's level names.
        int level = 2;
        CRefPtr<CCompressMethod> encryptionMethod = {};
        // The operation puts data into an archive.
        bool addMode = false;
        // Flattens the tree into the destination.
        bool ignoreFolders = false;
        bool recursive = true;
        CString password = {};
        CopyOperation operation = CopyOperation::All;
    };

    CCompressData() = default;
    explicit CCompressData(const Settings& settings) : m_settings(settings) {}

    CRefPtr<CCompressMethod> GetTargetMethod() const { return m_settings.targetMethod; }
    int GetLevel() const { return m_settings.level; }
    CRefPtr<CCompressMethod> GetEncryptionMethod() const { return m_settings.encryptionMethod; }
    void SetEncryptionMethod(CCompressMethod* method) { m_settings.encryptionMethod = method; }
    const CString& GetPassword() const { return m_settings.password; }

    bool IsAddMode() const { return m_settings.addMode; }
    bool IgnoresFolders() const { return m_settings.ignoreFolders; }
    bool IsRecursive() const { return m_settings.recursive; }
    CopyOperation GetOperation() const { return m_settings.operation; }

    bool UsesShortNames() const { return m_useShortNames; }
    void SetUseShortNames(bool useShortNames) { m_useShortNames = useShortNames; }

private:
    Settings m_settings;
    bool m_useShortNames = false;
};
