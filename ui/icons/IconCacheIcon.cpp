#include "ui/icons/IconCacheIcon.h"

CIconCacheIcon::CIconCacheIcon(CIconCacheIcons& owner, CIconCache::indexKey key, CRefPtr<CIcon> icon,
                               bool inResourceMap)
    : m_owner(owner), m_key(std::move(key)), m_icon(std::move(icon)), m_inResourceMap(inResourceMap)
{
}

void CIconCacheIcon::DrawEx(CDC* dc, int left, int top, int right, int bottom, UINT style, COLORREF background)
{
    if (m_icon)
        m_icon->DrawEx(dc, left, top, right, bottom, style, background);
}

void CIconCacheIcon::Draw(CDC* dc, int left, int top, int right, int bottom, UINT style)
{
    if (m_icon)
        m_icon->Draw(dc, left, top, right, bottom, style);
}

SIZE CIconCacheIcon::GetSize() const
{
    return m_icon ? m_icon->GetSize() : SIZE{0, 0};
}

CIconSizeIterator* CIconCacheIcon::CreateSizeIterator() const
{
    return m_icon ? m_icon->CreateSizeIterator() : nullptr;
}

void CIconCacheIcon::AddSize(int cx, int cy, int bitsPerPixel)
{
    if (m_icon)
        m_icon->AddSize(cx, cy, bitsPerPixel);
}

void CIconCacheIcon::CopyImages(CIcon* source)
{
    if (m_icon)
        m_icon->CopyImages(source);
}

CRefPtr<CIcon> CIconCacheIcon::Clone() const
{
    return m_icon ? m_icon->Clone() : nullptr;
}

void CIconCacheIcon::OnFinalRelease()
{
    m_owner.OnIconReleased(this);
}

CIconCacheIcons& CIconCacheIcons::Get()
{
    static CIconCacheIcons icons;
    return icons;
}

CIconCacheIcon* CIconCacheIcons::LookupIndexIcon(const CIconCache::indexKey& key, const Maker& make)
{
    return Lookup(m_indexIcons, key, make, false);
}

CIconCacheIcon* CIconCacheIcons::LookupResourceIcon(const CIconCache::indexKey& key, const Maker& make)
{
    return Lookup(m_resourceIcons, key, make, true);
}

CIconCacheIcon* CIconCacheIcons::Lookup(Map& map, const CIconCache::indexKey& key, const Maker& make,
                                        bool resources)
{
    auto found = map.find(key);
    if (found == map.end())
        found = map.emplace(key, std::make_unique<CIconCacheIcon>(*this, key, make ? make() : nullptr, resources))
                    .first;
    return found->second.get();
}

void CIconCacheIcons::OnIconReleased(CIconCacheIcon*) {}
