// What a Tesseract renderer writes, caught in memory. The renderer opens "<base>.<extension>"
// itself and writes through stdio, which hides a refused write (a full disk loses the bytes and
// the renderer still says it is happy). Here that name is a symbolic link, in a private folder of
// the temporary folder, to a pipe that a thread of ours drains; the caller then writes the bytes
// with writeOutputFile, which names the system's reason when the disk refuses them.
//
// One object per renderer, made and used on one thread; the drain thread touches only the pipe's
// read end and the bytes, which finish() hands over after joining it.
#ifndef FRENGINE_RENDEREROUTPUT_H
#define FRENGINE_RENDEREROUTPUT_H

#include <string>
#include <thread>

namespace frengine {

class RendererOutput
{
public:
    RendererOutput() = default;
    // Must outlive the renderer: it waits for the renderer's end of the pipe to close.
    ~RendererOutput();
    RendererOutput(const RendererOutput&) = delete;
    RendererOutput& operator=(const RendererOutput&) = delete;

    // Makes the link "<folder>/out.<extension>" and starts the drain; false with `error`.
    bool open(const std::string& extension, std::string& error);
    // The name to give the renderer: the link without its extension.
    const std::string& base() const { return m_base; }
    // Once the renderer has opened its file: the link goes, and the renderer's descriptor is
    // kept from child processes (one would hold the pipe open past the renderer's end).
    void rendererOpened();
    // Once the renderer is gone (its file closed): everything it wrote.
    std::string finish();

private:
    void removeLink();

    int m_read = -1;
    int m_write = -1;
    std::string m_folder;
    std::string m_base;
    std::string m_link;
    std::thread m_drain;
    std::string m_bytes;  // drain thread's until it is joined
};

} // namespace frengine

#endif // FRENGINE_RENDEREROUTPUT_H
