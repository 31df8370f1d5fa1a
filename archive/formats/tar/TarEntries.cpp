/*
 * Carries tar details into entries and back out. SetTarDetails keeps a copy of the whole member as
 * an option of its entry, and DescribeTarEntry later starts from that copy and replaces what the
 * entry now says differently. CHardLinkResolver comes after SetTarDetails for each file, because
 * it replaces that option with the target's. MarkImpliedTarFolders has to wait until all members
 * are in, as it takes any entry without a kept member for an implied folder.
 */
#include "archive/formats/tar/TarEntries.h"

namespace
{

constexpr const char* kMemberOption = "TarMember";
constexpr const char* kImpliedOption = "TarImplied";
constexpr int kNewFileMode = 0666;
constexpr int kNewFolderMode = 0777;

// Wraps a member in a counted object, the form in which an entry's options can hold it.
struct KeptMember : CRefCountedObject
{
    explicit KeptMember(const TarMember& original) : member(original) {}

    TarMember member;
};

// Null for an entry that was not read from the archive.
const TarMember* FindKeptMember(CArchiverFile& entry)
{
    // The result points into the object that the option holds, so it must not be used once the
    // option is replaced.
    const auto kept = DynamicRefCast<KeptMember>(entry.GetOptions().GetObjectRef(kMemberOption));
    return kept ? &kept->member : nullptr;
}

TarType ChooseType(const CArchiverFile& entry, TarType original)
{
    if (entry.IsFolder())
        return TarType::Folder;
    // Written to in place, a link or a device has become a file.
    return entry.GetCompressedSize() > 0 && IsSpecialTarType(original) ? TarType::File : original;
}

// Tars prefer the name of an account to its number, so an outdated one must go.
void UpdateAccount(UINT newId, std::int64_t& id, CString& name, PaxRecords& records, std::string_view nameKey)
{
    // The exchange stores the new number and compares the old one in one step. The name goes from
    // both places that can hold it, the header and the pax records.
    if (std::exchange(id, newId) == newId)
        return;
    name.Empty();
    TakePaxValue(records, nameKey);
}

// The same for all the spellings of a path.
CString MakePathKey(const CString& path)
{
    // "./a//b/" and "a/b" both become "/a/b". A ".." is not resolved.
    CString key;
    for (const CString& name : SplitText(path, '/'))
    {
        if (!name.IsEmpty() && name != ".")
            key += '/' + name;
    }
    return key;
}

unsigned FindUnchangedNumbers(const tarHeaderData& read, const tarHeaderData& now)
{
    // A flag stays set only for a number that is still what was read. These are the flags by which
    // EncodeTarHeader may fall back on base 256.
    const auto unless = [](bool changed, TarWideNumbers number) { return changed ? 0u : unsigned{number}; };
    return unless(read.ownerId != now.ownerId, kWideOwnerId) |
           unless(read.groupId != now.groupId, kWideGroupId) | unless(read.size != now.size, kWideSize) |
           unless(read.modifyTime != now.modifyTime, kWideTime);
}

} // namespace

void SetTarDetails(CArchiverFile& entry, const TarMember& member)
{
    const tarHeaderData& header = member.header;
    entry.SetTime(CTime(header.modifyTime));
    entry.SetOwnerId(static_cast<UINT>(header.ownerId));
    entry.SetGroupId(static_cast<UINT>(header.groupId));
    entry.SetMode(static_cast<UINT>(header.mode));
    entry.GetOptions().SetObjectRef(kMemberOption, MakeRef<KeptMember>(member));
    // This comes after the setters, since details just read from the archive are no change.
    entry.SetDetailsChanged(false);
}

void MarkImpliedTarFolders(CArchiverFile& root)
{
    for (CArchiverFile* entry : root.GetEntries())
    {
        if (!FindKeptMember(*entry))
            entry->SetBoolOption(kImpliedOption, true);
        MarkImpliedTarFolders(*entry);
    }
}

bool NeedsTarHeader(const CArchiverFile& entry)
{
    // Once its last child is gone, an implied folder needs a header of its own, or nothing in the
    // archive would mention it.
    return !entry.GetBoolOption(kImpliedOption) || entry.GetChildItemCount() == 0;
}

TarMember DescribeTarEntry(CArchiverFile& entry, const CString& path)
{
    const TarMember* const kept = FindKeptMember(entry);
    // Works on a copy, so the kept member still has the numbers as read for the comparison at the
    // end.
    TarMember member = kept ? *kept : TarMember();
    tarHeaderData& header = member.header;
    PaxRecords& records = member.records;

    header.name = path;
    header.linkFlag = ChooseType(entry, header.linkFlag);
    header.size = entry.GetCompressedSize();
    header.mode = entry.GetMode();
    // Only new entries get a default; a mode of 0 that came from the archive is kept.
    if (!kept && header.mode == 0)
        header.mode = entry.IsFolder() ? kNewFolderMode : kNewFileMode;
    UpdateAccount(entry.GetOwnerId(), header.ownerId, header.ownerName, records, "uname");
    UpdateAccount(entry.GetGroupId(), header.groupId, header.groupName, records, "gname");
    // A pax time overrides the header's and may have a fraction. A record of 1700000000.25
    // therefore stays while the entry's time is 1700000000, and goes once the second differs.
    if (std::exchange(header.modifyTime, entry.GetTime().GetTime()) != entry.GetTime().GetTime())
        TakePaxValue(records, "mtime");
    if (kept)
        member.wideNumbers = FindUnchangedNumbers(kept->header, header);
    return member;
}

void CHardLinkResolver::Add(CArchiverFile& entry, const tarHeaderData& header)
{
    // A link that brings its own data keeps it.
    const bool isLink = header.linkFlag == TarType::HardLink && header.size == 0;
    const auto found = isLink ? m_files.find(MakePathKey(header.linkName)) : m_files.end();
    if (found != m_files.end())
    {
        CArchiverFile& target = *found->second;
        entry.SetStoredData(target.GetDataSource());
        entry.SetSize(target.GetRecordedSize());
        entry.SetText(target.IsText());
        // Sharing the target's member also replaces the link's own type, so DescribeTarEntry no
        // longer takes this entry for a hard link.
        entry.GetOptions().SetObjectRef(kMemberOption, target.GetOptions().GetObjectRef(kMemberOption));
    }
    // Registered after the lookup, so a link cannot find itself. Links are registered too, which
    // lets a later link name this one, and a repeated path stands for its latest entry.
    m_files[MakePathKey(header.name)] = &entry;
}
