#pragma once

#include <functional>
#include <type_traits>
#include <vector>

#include "platform/ui/CCmdTarget.h"
#include "platform/ui/WinTypes.h"

// A message as the framework routes it to a message map.
struct Message {
    UINT message;             // WM_*
    int id = 0;               // control or command number (WM_COMMAND, WM_NOTIFY)
    UINT code = 0;            // notification code (WM_COMMAND, WM_NOTIFY)
    WPARAM wParam = 0;        // WM_SYSCOMMAND: the command number
    LPARAM lParam = 0;        // WM_SYSCOMMAND: its parameter
    NMHDR* header = nullptr;  // WM_NOTIFY: the notification record
    LRESULT result = 0;
};

// One row of a message map for handlers of class T (deduced by the builders below).
template <class T>
struct MessageEntryOf {
    UINT message;
    int id;
    UINT code;
    std::function<void(T&, Message&)> call;
};

// Builders, one per kind of entry. The handler's class is deduced from the member
// pointer, so a dialog's map reads like the list of its handlers.
template <class T>
MessageEntryOf<T> OnCommand(int id, void (T::*handler)()) {
    return {WM_COMMAND, id, BN_CLICKED, [handler](T& t, Message&) { (t.*handler)(); }};
}

template <class T>
MessageEntryOf<T> OnControl(UINT code, int id, void (T::*handler)()) {
    return {WM_COMMAND, id, code, [handler](T& t, Message&) { (t.*handler)(); }};
}

template <class T>
MessageEntryOf<T> OnNotify(UINT code, int id, void (T::*handler)(NMHDR*, LRESULT*)) {
    return {WM_NOTIFY, id, code,
            [handler](T& t, Message& m) { (t.*handler)(m.header, &m.result); }};
}

template <class T>
MessageEntryOf<T> OnSysCommandMsg(void (T::*handler)(UINT, LPARAM)) {
    return {WM_SYSCOMMAND, 0, 0,
            [handler](T& t, Message& m) { (t.*handler)(static_cast<UINT>(m.wParam), m.lParam); }};
}

template <class T>
MessageEntryOf<T> OnPaintMsg(void (T::*handler)()) {
    return {WM_PAINT, 0, 0, [handler](T& t, Message&) { (t.*handler)(); }};
}

template <class T>
MessageEntryOf<T> OnQueryDragIconMsg(HICON (T::*handler)()) {
    return {WM_QUERYDRAGICON, 0, 0,
            [handler](T& t, Message& m) { m.result = reinterpret_cast<LRESULT>((t.*handler)()); }};
}

template <class T>
MessageEntryOf<T> OnCloseMsg(void (T::*handler)()) {
    return {WM_CLOSE, 0, 0, [handler](T& t, Message&) { (t.*handler)(); }};
}

// The type-independent table that the framework searches.
class MessageMapBase {
  public:
    struct Entry {
        UINT message;
        int id;
        UINT code;
        std::function<void(CCmdTarget&, Message&)> call;
    };

    // The first entry for the message; false when the map has none.
    bool Dispatch(CCmdTarget& target, Message& message) const;

  protected:
    std::vector<Entry> m_entries;
};

// A static table per class, e.g. inside the class's GetMessageMap:
//   static const MessageMap<CMyDlg> map{OnCommand(IDC_SAVE, &CMyDlg::OnSave), ...};
// Every handler must belong to T or one of its bases.
template <class T>
class MessageMap : public MessageMapBase {
  public:
    template <class... U>
    explicit MessageMap(MessageEntryOf<U>... entries) {
        static_assert(std::is_base_of_v<CCmdTarget, T>);
        static_assert((std::is_base_of_v<U, T> && ...), "a handler of another class");
        m_entries.reserve(sizeof...(U));
        (Add(std::move(entries)), ...);
    }

  private:
    template <class U>
    void Add(MessageEntryOf<U> entry) {
        auto call = std::move(entry.call);
        m_entries.push_back(
            {entry.message, entry.id, entry.code, [call](CCmdTarget& target, Message& m) {
                 U& self = static_cast<T&>(target);
                 call(self, m);
             }});
    }
};
