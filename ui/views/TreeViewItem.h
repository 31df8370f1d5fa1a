#pragma once

#include "platform/Object.h"
#include "platform/String.h"

#include <vector>

// One item of the program's own tree. It owns its children; deleting it deletes them and unlinks it from its
// parent.
class CTreeViewItem : public CObject
{
public:
    CTreeViewItem() = default;
    CTreeViewItem(const CTreeViewItem&) = delete;
    CTreeViewItem& operator=(const CTreeViewItem&) = delete;
    ~CTreeViewItem() override;

    // Directly after `after`, or at the end when `after` is null or no child of this item.
    void AddChild(CTreeViewItem* child, CTreeViewItem* after);
    // At `index` of the children, 0 being the first.
    void InsertChild(CTreeViewItem* child, int index);
    void RemoveChild(CTreeViewItem* child);
    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    CTreeViewItem* GetChild(int index) const { return m_children[static_cast<size_t>(index)]; }
    int IndexOfChild(const CTreeViewItem* child) const;
    int CountDescendants() const;
    CTreeViewItem* GetParent() const { return m_parent; }
    void SetData(CObject* data) { m_data = data; }
    CObject* GetData() const { return m_data; }
    const CString& GetText() const { return m_text; }
    void SetText(const CString& text) { m_text = text; }
    bool IsExpanded() const { return m_expanded; }
    void SetExpanded(bool expanded) { m_expanded = expanded; }
    bool IsListedOnce() const { return m_listedOnce; }
    void SetListedOnce(bool listed) { m_listedOnce = listed; }
    bool IsInside(const CTreeViewItem* ancestor) const;

private:
    CTreeViewItem* m_parent = nullptr;
    int m_reserved = 0;
    bool m_expanded = false;
    bool m_listedOnce = false;
    CString m_text;
    CObject* m_data = nullptr;
    std::vector<CTreeViewItem*> m_children;
};
