// Prints each startup-notification message sent to the root window of $DISPLAY, one a line,
// after a line "ready" once it listens; for the test of what the program tells a launcher.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <xcb/xcb.h>

namespace {

xcb_atom_t Atom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

} // namespace

int main()
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "startupwatch: no display\n");
        return 1;
    }
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_atom_t begin = Atom(connection, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = Atom(connection, "_NET_STARTUP_INFO");
    // The messages go to the root window for those who listen to its property changes.
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
    std::printf("ready\n");
    std::fflush(stdout);
    // A message comes in pieces of 20 bytes, the first of type _NET_STARTUP_INFO_BEGIN, the
    // last ending with a zero byte.
    std::string message;
    while (xcb_generic_event_t *event = xcb_wait_for_event(connection)) {
        if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
            const auto *piece = reinterpret_cast<xcb_client_message_event_t *>(event);
            if (piece->type == begin)
                message.clear();
            if (piece->type == begin || piece->type == more) {
                for (const uint8_t byte : piece->data.data8) {
                    if (byte == 0) {
                        std::printf("%s\n", message.c_str());
                        std::fflush(stdout);
                        message.clear();
                        break;
                    }
                    message += char(byte);
                }
            }
        }
        std::free(event);
    }
    return 0;
}
