/*
 * Streams YUYV frames from a capture node through buffers shared with the driver, and turns them
 * into BGRA. Open keeps a fixed order: open the node, check its capabilities, settle the format,
 * map and queue the buffers, start streaming. Read then takes one filled buffer, converts it and
 * queues it again, so the same few buffers circulate while the stream runs. A step that fails
 * leaves a text in `reason`; Open also closes the device then, while after a failed Read that is
 * up to the caller.
 */
#include "External/webcam/WebCamV4L2.h"

#include "Runtime/Math/ColorSpaceConversion.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/videodev2.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Repeats a call that a signal interrupted. `errno` is left from the last attempt, and several
// callers put it in their messages.
int RetryIoctl(int fd, unsigned long request, void* argument)
{
    int result;
    do
        result = ioctl(fd, request, argument);
    while (result < 0 && errno == EINTR);
    return result;
}

// Opens a character device node for streaming; -1 with `reason` otherwise.
int OpenNode(const std::string& path, std::string& reason)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
    {
        reason = std::string("it cannot be found (") + strerror(errno) + ")";
        return -1;
    }
    if (!S_ISCHR(info.st_mode))
    {
        reason = "it is not a device node";
        return -1;
    }
    // Non-blocking, so that taking a frame that is not there yet fails with EAGAIN instead of
    // stalling the thread.
    const int fd = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        reason = std::string("it cannot be opened (") + strerror(errno) + ")";
    return fd;
}

// The capabilities of the node itself when the driver reports them apart.
bool IsStreamingCapture(int fd, v4l2_capability& capability)
{
    memset(&capability, 0, sizeof(capability));
    if (RetryIoctl(fd, VIDIOC_QUERYCAP, &capability) != 0)
        return false;
    // For a driver with several nodes, `capabilities` describes the whole device, so without this
    // choice a node that carries only metadata could pass as a camera.
    const uint32_t caps =
        (capability.capabilities & V4L2_CAP_DEVICE_CAPS) != 0 ? capability.device_caps : capability.capabilities;
    return (caps & V4L2_CAP_VIDEO_CAPTURE) != 0 && (caps & V4L2_CAP_STREAMING) != 0;
}
} // namespace

void ConvertYUYVToBGRA(const uint8_t* yuyv, int yuyvRowBytes, int width, int height, uint8_t* bgra, int bgraRowBytes)
{
    for (int y = 0; y < height; ++y)
    {
        const uint8_t* in = yuyv + size_t(y) * yuyvRowBytes;
        uint8_t* out = bgra + size_t(y) * bgraRowBytes;
        for (int x = 0; x < width; ++x)
        {
            // Pixel 3 lies in the pair at byte 4: its luma is at byte 4 + 2 = 6, and it shares the
            // chroma in bytes 5 and 7 with pixel 2.
            const uint8_t* pair = in + (x / 2) * 4;
            const RGB8 rgb = YCbCrToRGB(pair[(x & 1) * 2], pair[1], pair[3]);
            out[x * 4 + 0] = rgb.b;
            out[x * 4 + 1] = rgb.g;
            out[x * 4 + 2] = rgb.r;
            out[x * 4 + 3] = 255;
        }
    }
}

std::string GetV4L2CaptureName(const std::string& path)
{
    std::string reason;
    const int fd = OpenNode(path, reason);
    if (fd < 0)
        return std::string();
    v4l2_capability capability;
    std::string name;
    if (IsStreamingCapture(fd, capability))
    {
        const char* card = reinterpret_cast<const char*>(capability.card);
        name.assign(card, strnlen(card, sizeof(capability.card)));
        // An empty result means "no capture device" to the listing, so a nameless camera goes by
        // its path.
        if (name.empty())
            name = path;
    }
    close(fd);
    return name;
}

bool V4L2Capture::Fail(const std::string& step, std::string& reason)
{
    // The text is built first because the calls in Close can change `errno`.
    reason = step + " (" + strerror(errno) + ")";
    Close();
    return false;
}

bool V4L2Capture::Open(const std::string& path, int width, int height, std::string& reason)
{
    Close();
    m_Fd = OpenNode(path, reason);
    if (m_Fd < 0)
        return false;
    v4l2_capability capability;
    if (!IsStreamingCapture(m_Fd, capability))
    {
        reason = "it is not a streaming video capture device";
        Close();
        return false;
    }
    v4l2_format format;
    memset(&format, 0, sizeof(format));
    format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    format.fmt.pix.width = uint32_t(width);
    format.fmt.pix.height = uint32_t(height);
    format.fmt.pix.pixelformat = V4L2_PIX_FMT_YUYV;
    format.fmt.pix.field = V4L2_FIELD_ANY;
    // The driver may alter the request and still report success, so format and size are read back
    // from the struct below.
    if (RetryIoctl(m_Fd, VIDIOC_S_FMT, &format) != 0)
        return Fail("it refuses the YUYV format", reason);
    if (format.fmt.pix.pixelformat != V4L2_PIX_FMT_YUYV)
    {
        reason = "it does not offer YUYV frames";
        Close();
        return false;
    }
    const uint32_t answeredWidth = format.fmt.pix.width, answeredHeight = format.fmt.pix.height;
    if (answeredWidth == 0 || answeredHeight == 0 || answeredWidth > 8192 || answeredHeight > 8192)
    {
        reason = "it answers an unusable size " + std::to_string(answeredWidth) + " x " + std::to_string(answeredHeight);
        Close();
        return false;
    }
    m_Width = int(answeredWidth);
    m_Height = int(answeredHeight);
    // Covers a driver that reports no row length or one too short for whole pairs: width 3 needs
    // (3 + 1) / 2 * 4 = 8 bytes. A longer, padded row is kept as answered.
    m_RowBytes = std::max(int(format.fmt.pix.bytesperline), (m_Width + 1) / 2 * 4);
    if (!MapBuffers(reason))
        return false;
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (RetryIoctl(m_Fd, VIDIOC_STREAMON, &type) != 0)
        return Fail("it does not start streaming", reason);
    // Set only now, so that Close does not stop a stream that never began.
    m_Streaming = true;
    return true;
}

bool V4L2Capture::MapBuffers(std::string& reason)
{
    v4l2_requestbuffers request;
    memset(&request, 0, sizeof(request));
    request.count = 4;
    request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    request.memory = V4L2_MEMORY_MMAP;
    if (RetryIoctl(m_Fd, VIDIOC_REQBUFS, &request) != 0)
        return Fail("it gives no mapped buffers", reason);
    if (request.count < 2)
    {
        // No system call failed here, so `errno` is set for Fail to print.
        errno = ENOMEM;
        return Fail("it gives fewer than two buffers", reason);
    }
    const size_t frameBytes = size_t(m_RowBytes) * size_t(m_Height);
    for (uint32_t index = 0; index < request.count; ++index)
    {
        v4l2_buffer buffer;
        memset(&buffer, 0, sizeof(buffer));
        buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buffer.memory = V4L2_MEMORY_MMAP;
        buffer.index = index;
        if (RetryIoctl(m_Fd, VIDIOC_QUERYBUF, &buffer) != 0)
            return Fail("a buffer cannot be queried", reason);
        // The conversion reads up to m_RowBytes * m_Height bytes, so a shorter buffer would be
        // read past its end.
        if (buffer.length < frameBytes)
        {
            errno = EINVAL;
            return Fail("a buffer is smaller than a frame", reason);
        }
        void* start = mmap(nullptr, buffer.length, PROT_READ | PROT_WRITE, MAP_SHARED, m_Fd, buffer.m.offset);
        if (start == MAP_FAILED)
            return Fail("a buffer cannot be mapped", reason);
        // Recorded before the next step can fail, so that Close unmaps it.
        m_Buffers.push_back({start, buffer.length});
        if (RetryIoctl(m_Fd, VIDIOC_QBUF, &buffer) != 0)
            return Fail("a buffer cannot be queued", reason);
    }
    return true;
}

int V4L2Capture::Read(uint32_t* bgra, int timeoutMs, std::string& reason)
{
    pollfd wait = {m_Fd, POLLIN, 0};
    const int ready = poll(&wait, 1, timeoutMs);
    if (ready == 0 || (ready < 0 && errno == EINTR))
        return 0;
    if (ready < 0 || (wait.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0)
    {
        reason = "waiting for a frame failed";
        return -1;
    }
    v4l2_buffer buffer;
    memset(&buffer, 0, sizeof(buffer));
    buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buffer.memory = V4L2_MEMORY_MMAP;
    if (RetryIoctl(m_Fd, VIDIOC_DQBUF, &buffer) != 0)
    {
        if (errno == EAGAIN)
            return 0;
        reason = std::string("a frame cannot be taken (") + strerror(errno) + ")";
        return -1;
    }
    const size_t frameBytes = size_t(m_RowBytes) * size_t(m_Height);
    // A frame the driver marks bad or short is skipped; its buffer goes back.
    const bool whole = buffer.index < m_Buffers.size() && (buffer.flags & V4L2_BUF_FLAG_ERROR) == 0 &&
                       (buffer.bytesused == 0 || buffer.bytesused >= frameBytes);
    // `bgra` must hold m_Width * m_Height pixels. Conversion comes before the buffer is queued
    // again, since the driver may then overwrite it.
    if (whole)
        ConvertYUYVToBGRA(static_cast<const uint8_t*>(m_Buffers[buffer.index].start), m_RowBytes, m_Width, m_Height,
                          reinterpret_cast<uint8_t*>(bgra), m_Width * 4);
    // Skipped frames are queued again as well, or the driver would run out of buffers to fill.
    if (RetryIoctl(m_Fd, VIDIOC_QBUF, &buffer) != 0)
    {
        reason = std::string("a buffer cannot be queued again (") + strerror(errno) + ")";
        return -1;
    }
    return whole ? 1 : 0;
}

void V4L2Capture::Close()
{
    // An `m_Fd` of -1 marks the closed state, so a repeated call does nothing.
    if (m_Fd < 0)
        return;
    // Streaming stops first, so the driver no longer fills the buffers when they are unmapped.
    if (m_Streaming)
    {
        v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        RetryIoctl(m_Fd, VIDIOC_STREAMOFF, &type);
        m_Streaming = false;
    }
    for (const Buffer& buffer : m_Buffers)
        munmap(buffer.start, buffer.length);
    m_Buffers.clear();
    close(m_Fd);
    m_Fd = -1;
}
