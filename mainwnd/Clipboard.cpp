#include "mainwnd/TagFields.h"
#include "mainwnd/TagMainDlg.h"
#include "res/ResourceIds.h"

namespace {

// Each clipboard field's number is its editor field's number plus 44.
constexpr int kClipboardOffset = IDC_CLIP_TITLE - IDC_TITLE;

// The clipboard carries a field's text as wide as the field: 30 characters, 4
// for the year. Genre names are shorter.
using ClipboardText = char[trailer::kTextWidth + 1];

int ReadSize(int field) {
    return tagfields::kWidths[field] + 1;
}

}  // namespace

void CTagMainDlg::CopyToClipboard(bool cut) {
    ClipboardText text;
    for (int field = 0; field < tagfields::kCount; ++field) {
        const int edit = tagfields::kEdits[field];
        GetDlgItemText(edit, text, ReadSize(field));
        SetDlgItemText(edit + kClipboardOffset, text);
    }
    const int entry = m_genreCombo.GetCurSel();
    text[0] = '\0';
    if (entry != CB_ERR) m_genreCombo.GetLBText(entry, text, sizeof text);
    SetDlgItemText(IDC_CLIP_GENRE, text);
    m_nClipGenre = entry == CB_ERR ? -1 : static_cast<int>(m_genreCombo.GetItemData(entry));
    m_bClipEmpty = false;
    if (cut) RemoveSelectedTags(UndoKind::Cut);
}

void CTagMainDlg::OnCopyTag() {
    CopyToClipboard(false);
}

void CTagMainDlg::OnCutTag() {
    CopyToClipboard(true);
}

// Fills the editor only; the user saves with "Save tag". An empty clipboard
// field keeps the editor's text, while the genre is always replaced.
void CTagMainDlg::OnPasteTag() {
    if (m_bClipEmpty) return;
    ClipboardText text;
    for (int field = 0; field < tagfields::kCount; ++field) {
        const int edit = tagfields::kEdits[field];
        GetDlgItemText(edit + kClipboardOffset, text, ReadSize(field));
        if (text[0] != '\0') SetDlgItemText(edit, text);
    }
    m_genreCombo.SetCurSel(FindGenreEntry(m_nClipGenre));
    m_nGenre = m_nClipGenre;
    m_bWriteGenre = true;
}
