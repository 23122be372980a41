#include "Runtime/Network/NetworkUtility.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

std::string GetLocalIP()
{
    std::string result = "0.0.0.0";
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0)
        return result;
    sockaddr_in remote = {};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(53);
    inet_pton(AF_INET, "192.0.2.1", &remote.sin_addr); // a documentation address: nothing is sent
    sockaddr_in local = {};
    socklen_t length = sizeof(local);
    char text[INET_ADDRSTRLEN] = {};
    if (connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof(remote)) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) == 0 &&
        inet_ntop(AF_INET, &local.sin_addr, text, sizeof(text)) != nullptr)
        result = text;
    close(fd);
    return result;
}
