#pragma once
// What the certificate page needs of the chart loading window that holds it.

namespace korvan::chartloading {

class WindowForCertificatePage {
public:
    virtual ~WindowForCertificatePage() = default;
    // The page is shown: the window's fixed height and its size for this page (1015 x 399).
    virtual void SetWindowSize(int width, int height) = 0;
};

}  // namespace korvan::chartloading
