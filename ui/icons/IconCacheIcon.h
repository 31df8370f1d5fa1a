#pragma once

#include "framework/icons/IconCache.h"
#include "ui/icons/Icon.h"

#include <functional>
#include <memory>
#include <unordered_map>

class CIconCacheIcons;

// Stands for an icon that the cache keeps under a key: every drawing and size question goes to that icon.
// The cache owns it; the last release only tells the cache, which keeps it for the next one who asks.
class CIconCacheIcon : public CIcon
{
public:
    CIconCacheIcon(CIconCacheIcons& owner, CIconCache::indexKey key, CRefPtr<CIcon> icon, bool inResourceMap);

    const CIconCache::indexKey& GetKey() const { return m_key; }
    CIcon* GetIcon() const { return m_icon; }
    // Which of the cache's two maps holds it.
    bool IsInResourceMap() const { return m_inResourceMap; }

    void DrawEx(CDC* dc, int left, int top, int right, int bottom, UINT style, COLORREF background) override;
    void Draw(CDC* dc, int left, int top, int right, int bottom, UINT style) override;
    SIZE GetSize() const override;
    CIconSizeIterator* CreateSizeIterator() const override;
    void AddSize(int cx, int cy, int bitsPerPixel) override;
    void CopyImages(CIcon* source) override;
    CRefPtr<CIcon> Clone() const override;

protected:
    void OnFinalRelease() override;

private:
    CIconCacheIcons& m_owner;
    CIconCache::indexKey m_key;
    CRefPtr<CIcon> m_icon;
    bool m_inResourceMap;
};

// The cache's stand-ins, in two maps: icons named by a file and an icon index, and icons named by a module
// and a resource id. Made on first use and kept until the program ends.
class CIconCacheIcons
{
public:
    using Maker = std::function<CRefPtr<CIcon>()>;

    static CIconCacheIcons& Get();

    // The stand-in of the key, made around what `make` gives when the key is new.
    CIconCacheIcon* LookupIndexIcon(const CIconCache::indexKey& key, const Maker& make);
    CIconCacheIcon* LookupResourceIcon(const CIconCache::indexKey& key, const Maker& make);
    // A stand-in that nobody holds any more: it stays in its map.
    void OnIconReleased(CIconCacheIcon* icon);

private:
    struct KeyHash
    {
        std::size_t operator()(const CIconCache::indexKey& key) const { return key.Hash(); }
    };
    using Map = std::unordered_map<CIconCache::indexKey, std::unique_ptr<CIconCacheIcon>, KeyHash>;
    static constexpr std::size_t kBuckets = 17;

    CIconCacheIcon* Lookup(Map& map, const CIconCache::indexKey& key, const Maker& make, bool resources);

    Map m_indexIcons{kBuckets};
    Map m_resourceIcons{kBuckets};
};
