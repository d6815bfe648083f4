#include "mainwnd/TagFields.h"
#include "mainwnd/TagMainDlg.h"
#include "res/ResourceIds.h"

namespace {

// Each clipboard field's number is its editor field's number plus 44.
constexpr int kClipboardOffset = IDC_CLIP_TITLE - IDC_TITLE;

// The clipboard reads into 30 bytes, so it carries at most 29 characters of a
// field: a 30-character title loses its last one.
constexpr int kClipboardReadSize = 30;
using ClipboardText = char[kClipboardReadSize];

}  // namespace

void CTagMainDlg::CopyToClipboard(bool cut) {
    ClipboardText text;
    for (int edit : tagfields::kEdits) {
        GetDlgItemText(edit, text, sizeof text);
        SetDlgItemText(edit + kClipboardOffset, text);
    }
    const int entry = m_genreCombo.GetCurSel();
    text[0] = '\0';
    if (entry != CB_ERR) m_genreCombo.GetLBText(entry, text, sizeof text);
    SetDlgItemText(IDC_CLIP_GENRE, text);
    m_nClipGenre = entry == CB_ERR ? -1 : static_cast<int>(m_genreCombo.GetItemData(entry));
    m_bClipEmpty = false;
    if (cut) OnRemoveTag();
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
    for (int edit : tagfields::kEdits) {
        GetDlgItemText(edit + kClipboardOffset, text, sizeof text);
        if (text[0] != '\0') SetDlgItemText(edit, text);
    }
    m_genreCombo.SetCurSel(FindGenreEntry(m_nClipGenre));
    m_nGenre = m_nClipGenre;
    m_bWriteGenre = true;
}
