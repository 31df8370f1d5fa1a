/*
 * Translates between the program's attribute bits and the DOS ones through one shared table, read
 * in opposite directions, and renders the program's bits as fixed-width text.
 */
#include "framework/files/Attributes.h"

#include "platform/os/File.h"

namespace
{

constexpr std::pair<UINT, UINT> kDosBits[] = {{kAttrHidden, os::kAttributeHidden},
                                              {kAttrReadOnly, os::kAttributeReadOnly},
                                              {kAttrArchive, os::kAttributeArchive},
                                              {kAttrSystem, os::kAttributeSystem}};

} // namespace

UINT AttributesFromDos(UINT dosAttributes)
{
    UINT attributes = 0;
    for (const auto& [own, dos] : kDosBits)
        attributes |= dosAttributes & dos ? own : 0;
    return attributes;
}

UINT AttributesToDos(UINT attributes)
{
    UINT dosAttributes = 0;
    for (const auto& [own, dos] : kDosBits)
        dosAttributes |= attributes & own ? dos : 0;
    return dosAttributes;
}

CString FormatAttributesText(UINT attributes)
{
    // The letter at index i belongs to bit 1 << i, so the string must keep the order of the kAttr
    // values: 0x05 gives "I A" and two blanks.
    CString text = "IRAES";
    for (int bit = 0; bit < text.GetLength(); ++bit)
    {
        if (!(attributes & (1u << bit)))
            text.SetAt(bit, ' ');
    }
    return text;
}
