/*
 * Watches a display over its own X connection and feeds it key presses. The constructor asks the
 * root window for news of its children, and from then on map and destroy events queue up until a
 * Wait function takes them through NextEvent. Both Wait functions drop the events they pass over,
 * so they have to be called in the order in which things happen. Requests are buffered, hence the
 * flush after those that bring no reply.
 */
#include "bench/DisplayObserver.h"

#include <poll.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace bench {

namespace {

// Replies and events from xcb are allocated with malloc, so delete would be wrong for them.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

constexpr std::uint32_t kControlKeysym = 0xffe3;  // Control_L

// The next event, or nullptr once the deadline has passed.
Reply<xcb_generic_event_t> NextEvent(xcb_connection_t* connection, Clock::time_point deadline) {
    for (;;) {
        // The queue is asked before the socket: xcb may already have read an event into memory,
        // and poll would then wait for bytes that have come.
        if (xcb_generic_event_t* event = xcb_poll_for_event(connection))
            return Reply<xcb_generic_event_t>(event);
        if (xcb_connection_has_error(connection)) throw std::runtime_error("the display closed");
        // The rest is cut to whole milliseconds, so with 0.4 ms left the wait is over.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - Clock::now());
        if (left.count() <= 0) return nullptr;
        pollfd ready{xcb_get_file_descriptor(connection), POLLIN, 0};
        poll(&ready, 1, static_cast<int>(left.count()));
    }
}

int EventType(const xcb_generic_event_t& event) {
    // The top bit marks an event sent by another client; without the mask, 0x93 would not be
    // recognized as MapNotify, 0x13.
    return event.response_type & 0x7f;
}

}  // namespace

DisplayObserver::DisplayObserver(const std::string& display)
    : m_connection(xcb_connect(display.c_str(), nullptr)) {
    if (xcb_connection_has_error(m_connection)) {
        // xcb_connect returns an object even on failure, and it needs its disconnect here because
        // the destructor does not run when the constructor throws.
        xcb_disconnect(m_connection);
        throw std::runtime_error("cannot connect to display " + display);
    }
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &events);
    xcb_flush(m_connection);
}

DisplayObserver::~DisplayObserver() {
    xcb_disconnect(m_connection);
}

WindowId DisplayObserver::WaitForMap(Clock::time_point deadline) {
    while (const Reply<xcb_generic_event_t> event = NextEvent(m_connection, deadline)) {
        if (EventType(*event) != XCB_MAP_NOTIFY) continue;
        const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
        // Menus and tooltips usually set override_redirect to bypass the window manager; they are
        // not taken for a program's window.
        if (!map->override_redirect) return map->window;
    }
    throw std::runtime_error("no window was mapped");
}

void DisplayObserver::WaitForDestroy(WindowId window, Clock::time_point deadline) {
    while (const Reply<xcb_generic_event_t> event = NextEvent(m_connection, deadline)) {
        if (EventType(*event) != XCB_DESTROY_NOTIFY) continue;
        if (reinterpret_cast<const xcb_destroy_notify_event_t*>(event.get())->window == window)
            return;
    }
}

PixelRect DisplayObserver::Bounds(WindowId window) {
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
    // A window that is already gone gives an empty rectangle. The origin is 0, 0 because Pixels
    // counts from the window's own corner.
    if (!geometry) return {0, 0, 0, 0};
    return {0, 0, geometry->width, geometry->height};
}

std::vector<std::uint32_t> DisplayObserver::Pixels(WindowId window, const PixelRect& rect) {
    const Reply<xcb_get_image_reply_t> image(xcb_get_image_reply(
        m_connection,
        xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window,
                      static_cast<std::int16_t>(rect.x), static_cast<std::int16_t>(rect.y),
                      static_cast<std::uint16_t>(rect.width),
                      static_cast<std::uint16_t>(rect.height), ~0u),
        nullptr));
    if (!image) return {};
    const auto* data = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image.get()));
    // The length is in bytes: 100 by 50 pixels of 32 bits are 20000 bytes, so 5000 values.
    return std::vector<std::uint32_t>(
        data, data + xcb_get_image_data_length(image.get()) / sizeof(std::uint32_t));
}

void DisplayObserver::Focus(WindowId window) {
    xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    xcb_flush(m_connection);
}

void DisplayObserver::PressKey(std::uint32_t keysym, bool control) {
    // Both keys are looked up before the first press, so a failed lookup throws with no key left
    // down.
    const std::uint8_t key = KeycodeOf(keysym);
    const std::uint8_t controlKey = KeycodeOf(kControlKeysym);
    if (control) FakeKey(XCB_KEY_PRESS, controlKey);
    FakeKey(XCB_KEY_PRESS, key);
    FakeKey(XCB_KEY_RELEASE, key);
    if (control) FakeKey(XCB_KEY_RELEASE, controlKey);
    xcb_flush(m_connection);
}

void DisplayObserver::FakeKey(std::uint8_t type, std::uint8_t keycode) {
    xcb_test_fake_input(m_connection, type, keycode, XCB_CURRENT_TIME, m_root, 0, 0, 0);
}

// The key whose first symbol is keysym, as the server's keyboard maps it.
std::uint8_t DisplayObserver::KeycodeOf(std::uint32_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(m_connection);
    const int first = setup->min_keycode;
    const int count = setup->max_keycode - first + 1;
    const Reply<xcb_get_keyboard_mapping_reply_t> mapping(xcb_get_keyboard_mapping_reply(
        m_connection,
        xcb_get_keyboard_mapping(m_connection, setup->min_keycode,
                                 static_cast<std::uint8_t>(count)),
        nullptr));
    if (!mapping) throw std::runtime_error("cannot read the keyboard's map");
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perKey = mapping->keysyms_per_keycode;
    for (int key = 0; key < count; ++key) {
        // The mapping is a table of perKey symbols per key. With a first keycode of 8 and 7
        // symbols per key, entry 105 is the first symbol of keycode 23. Symbols that need Shift
        // are not found, as PressKey holds no Shift.
        if (symbols[key * perKey] == keysym) return static_cast<std::uint8_t>(first + key);
    }
    throw std::runtime_error("no key gives keysym " + std::to_string(keysym));
}

}  // namespace bench
