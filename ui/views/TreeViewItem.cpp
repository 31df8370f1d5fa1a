/*
 * Keeps the tree's parent and child links in step: both ways of inserting first detach the item
 * from its old parent. Removal only unlinks, whereas deletion takes the whole branch with it. The
 * queries walk the same links, down for counting and up for ancestry.
 */
#include "ui/views/TreeViewItem.h"

#include <algorithm>

CTreeViewItem::~CTreeViewItem()
{
    // The list is emptied and each child's parent cleared first, so a child's destructor doesn't
    // call RemoveChild on the list being walked.
    std::vector<CTreeViewItem*> children;
    children.swap(m_children);
    for (CTreeViewItem* child : children)
    {
        child->m_parent = nullptr;
        delete child;
    }
    if (m_parent)
        m_parent->RemoveChild(this);
}

void CTreeViewItem::AddChild(CTreeViewItem* child, CTreeViewItem* after)
{
    if (child->m_parent)
        child->m_parent->RemoveChild(child);
    child->m_parent = this;
    const auto found = std::find(m_children.begin(), m_children.end(), after);
    m_children.insert(after && found != m_children.end() ? found + 1 : m_children.end(), child);
}

void CTreeViewItem::InsertChild(CTreeViewItem* child, int index)
{
    if (child->m_parent)
        child->m_parent->RemoveChild(child);
    child->m_parent = this;
    // The index counts the children without the moved one: with A, B, C, moving A to 2 gives B, C,
    // A.
    index = std::clamp(index, 0, GetChildCount());
    m_children.insert(m_children.begin() + index, child);
}

void CTreeViewItem::RemoveChild(CTreeViewItem* child)
{
    const auto found = std::find(m_children.begin(), m_children.end(), child);
    if (found == m_children.end())
        return;
    m_children.erase(found);
    child->m_parent = nullptr;
}

int CTreeViewItem::IndexOfChild(const CTreeViewItem* child) const
{
    const auto found = std::find(m_children.begin(), m_children.end(), child);
    return found == m_children.end() ? -1 : static_cast<int>(found - m_children.begin());
}

int CTreeViewItem::CountDescendants() const
{
    int count = 0;
    for (const CTreeViewItem* child : m_children)
        count += 1 + child->CountDescendants();
    return count;
}

bool CTreeViewItem::IsInside(const CTreeViewItem* ancestor) const
{
    for (const CTreeViewItem* item = m_parent; item; item = item->m_parent)
    {
        if (item == ancestor)
            return true;
    }
    return false;
}
