#pragma once
// What the main window's screen image and overview panel need of other parts of the program:
// the clients of the remote view server that asked for the chart picture, and the painter of
// the overview's overlay. Both are connected by the composition root.

#include <QImage>

#include <cstdint>
#include <filesystem>
#include <optional>


namespace korvan::mainwindow {

// The remote view server's clients (ServerSocket3).
class RemoteViewClientsForScreenImage {
public:
    virtual ~RemoteViewClientsForScreenImage() = default;
    // The chart colour scheme the client asked the picture in; nullopt when none asked.
    virtual std::optional<int32_t> RemoteColourScheme() const = 0;
    // Sends the picture file to every client whose connection is open; each connection is
    // closed once its copy is sent. Returns the number of clients served.
    virtual int SendPictureFile(const std::filesystem::path& file) = 0;
};

// The overview's overlay painter: draws own ship, the route and the main view's frame over the
// overview's chart picture, the picture the overview view has just drawn.
class OverviewOverlayPainter {
public:
    virtual ~OverviewOverlayPainter() = default;
    virtual void PaintOverviewOverlay(QImage& picture) = 0;
};

class TForm1;

// The remote view server's clients: the connected clients of the main window's ServerSocket3.
class RemoteViewServerClients final : public RemoteViewClientsForScreenImage {
public:
    explicit RemoteViewServerClients(TForm1& form) : form_(form) {}
    std::optional<int32_t> RemoteColourScheme() const override;
    int SendPictureFile(const std::filesystem::path& file) override;

private:
    TForm1& form_;
};

// The overview's overlay as the overlay's overview painting draws it for the main window.
class OverviewOverlayOfWindow final : public OverviewOverlayPainter {
public:
    explicit OverviewOverlayOfWindow(TForm1& form) : form_(form) {}
    void PaintOverviewOverlay(QImage& picture) override;

private:
    TForm1& form_;
};

}  // namespace korvan::mainwindow
