// A display's socket that a test holds: TCP on 127.0.0.1 (the X display 127.0.0.1:N) or a Unix
// socket (a Wayland display by its path). It accepts connections and never answers, unless the
// test answers one.
#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

class TDisplaySocket {
public:
    // An X display's port, 6000 + N, for the first free N from 150.
    TDisplaySocket() {
        for (int number = 150; number < 250 && m_display.empty(); ++number) {
            m_socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<std::uint16_t>(6000 + number));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                listen(m_socket, 4) == 0) {
                m_display = "127.0.0.1:" + std::to_string(number);
            } else {
                close(m_socket);
            }
        }
    }
    explicit TDisplaySocket(const std::filesystem::path& path) : m_display(path.string()) {
        m_socket = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        if (bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(m_socket, 4) != 0) {
            m_display.clear();
        }
    }
    TDisplaySocket(const TDisplaySocket&) = delete;
    TDisplaySocket& operator=(const TDisplaySocket&) = delete;
    ~TDisplaySocket() { close(m_socket); }
    const std::string& Display() const { return m_display; }
    // Takes the next connection and, once its first message is there, replies with one byte.
    void Answer() const {
        const int client = accept(m_socket, nullptr, nullptr);
        char request[12];
        EXPECT_EQ(recv(client, request, sizeof request, MSG_WAITALL),
                  static_cast<ssize_t>(sizeof request));
        const char reply = 1;
        EXPECT_EQ(write(client, &reply, 1), 1);
        close(client);
    }

private:
    int m_socket{-1};
    std::string m_display;
};
