/*
 * Holds the launch picture's view and the activity indicator as file-wide state and draws the
 * picture as one textured quad. CreateLaunchView has to come first: SetLaunchImage and
 * TurnLaunchViewUpright do nothing until the view exists. They set the pixels, the centre and the
 * turn, from which DrawLaunchView computes the quad and uploads the texture at each call, by the
 * current context's API. RemoveLaunchView resets the state, after which DrawLaunchView returns
 * false.
 */
#include "Classes/LaunchScreen.h"

#include "External/GLContext/GLContext.h"
#include "External/videokit/VideoTextures.h"
#include "External/videokit/VideoTexturesGLES1.h"
#include "Runtime/Graphics/Image/ImageConversion.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
LaunchViewState gLaunchView;
ActivityIndicatorState gIndicator;
GLuint gProgram = 0;
// The picture's texture (on either device).
GLuint gTexture = 0;

// The varying has to keep the name and type the quad program's vertex shader writes, or the
// program does not link.
const char kFragmentShader[] = "precision mediump float;\n"
                               "varying vec2 uv;\n"
                               "uniform sampler2D picture;\n"
                               "void main() { gl_FragColor = texture2D(picture, uv); }\n";

// The angle of a rotation-table entry (positive turns clockwise on the screen).
float EntryAngle(int entry)
{
    switch (entry)
    {
        case 2: return float(M_PI);
        case 3: return float(M_PI / 2);
        case 4: return float(-M_PI / 2);
        default: return 0.0f;
    }
}

// Decodes into RGBA, top row first.
bool LoadPicture(const std::string& path, LaunchViewState& view)
{
    std::string bytes;
    if (!ReadStringFromFile(&bytes, path))
        return false;
    Image image;
    ImageDecodeToImage target(image);
    // The row copy below counts four bytes a pixel, so another format is refused. The view is
    // written only past this point: a failed decode leaves it as it was.
    if (!DecodePNG(bytes.data(), bytes.size(), target, true) || image.GetFormat() != kTexFormatRGBA32)
        return false;
    view.imageWidth = image.GetWidth();
    view.imageHeight = image.GetHeight();
    const size_t row = size_t(view.imageWidth) * 4;
    view.pixels.resize(row * view.imageHeight);
    // The decoded image's rows run bottom first, so they are copied in reverse: with 480 rows, row
    // 0 comes from row 479.
    for (int y = 0; y < view.imageHeight; ++y)
        memcpy(&view.pixels[row * y], image.GetRowPtr(view.imageHeight - 1 - y), row);
    return true;
}

} // namespace

std::string LaunchImageName(int orientation, const LaunchImageDevice& device)
{
    const char* suffix = device.screenScale > 1.0f ? "@2x" : "";
    const char* middle = "";
    if (device.iPad)
    {
        const bool landscapeCode = orientation == 3 || orientation == 4;
        // With both orientations supported, code 3 gives "-Landscape"; without landscape support
        // it gives "-Portrait". Without portrait support every code gives "-Landscape".
        middle = device.portraitSupported && (!landscapeCode || !device.landscapeSupported) ? "-Portrait" : "-Landscape";
    }
    else if (device.screenHeightPoints == 568.0f)
        middle = "-568h";
    char name[64];
    snprintf(name, sizeof(name), "Default%s%s", middle, suffix);
    return name;
}

void CreateLaunchView(float screenWidth, float screenHeight, int activityIndicatorStyle)
{
    // Starting from a fresh state also forgets the last image name, so SetLaunchImage loads the
    // same name again for a new view.
    gLaunchView = LaunchViewState();
    gLaunchView.exists = true;
    gLaunchView.centerX = screenWidth / 2;
    gLaunchView.centerY = screenHeight / 2;
    gLaunchView.boundsWidth = screenWidth;
    gLaunchView.boundsHeight = screenHeight;
    gIndicator = ActivityIndicatorState();
    if (activityIndicatorStyle >= 0)
    {
        gIndicator.exists = true;
        gIndicator.animating = true;
        gIndicator.style = activityIndicatorStyle;
        printf("-> activity indicator shown (style %d)\n", activityIndicatorStyle);
    }
}

void SetLaunchImage(const std::string& bundlePath, const std::string& name)
{
    if (!gLaunchView.exists || gLaunchView.imageName == name)
        return;
    // The name is kept even when the file is missing or unreadable, so the disk is not tried again
    // until another name comes. The old pixels go first, so a failed load shows no picture instead
    // of the previous one.
    gLaunchView.imageName = name;
    gLaunchView.pixels.clear();
    gLaunchView.imageWidth = gLaunchView.imageHeight = 0;
    const std::string path = AppendPathName(bundlePath, name + ".png");
    if (IsFileCreated(path) && !LoadPicture(path, gLaunchView))
        fprintf(stderr, "OrdelPlayer: the launch image '%s' could not be read\n", path.c_str());
}

void TurnLaunchViewUpright(int code, float screenWidth, float screenHeight)
{
    if (!gLaunchView.exists)
        return;
    if (code == 3 || code == 4)
    {
        // The centre swaps width and height because the GL view is now landscape, while the bounds
        // below stay portrait and the turn makes them fit.
        gLaunchView.transform = code == 3 ? 4 : 3;
        gLaunchView.centerX = screenHeight / 2;
        gLaunchView.centerY = screenWidth / 2;
    }
    else
    {
        gLaunchView.transform = code == 2 ? 2 : 1;
        gLaunchView.centerX = screenWidth / 2;
        gLaunchView.centerY = screenHeight / 2;
    }
    gLaunchView.boundsWidth = screenWidth;
    gLaunchView.boundsHeight = screenHeight;
}

void CentreActivityIndicator(float viewWidth, float viewHeight)
{
    gIndicator.centerX = viewWidth / 2;
    gIndicator.centerY = viewHeight / 2;
}

bool DrawLaunchView(int surfaceWidth, int surfaceHeight, float scale)
{
    const GLContext::Context* context = GLContext::GetCurrentContext();
    // The surface's sizes are divisors below, so zero must not get past here.
    if (!gLaunchView.exists || gLaunchView.pixels.empty() || surfaceWidth <= 0 || surfaceHeight <= 0 ||
        context == nullptr)
        return false;
    // The picture fills the view's bounds, turned about its centre; points
    // become pixels, then clip space (y up). Texture rows run top first.
    const float angle = EntryAngle(gLaunchView.transform), c = std::cos(angle), s = std::sin(angle);
    const float hw = gLaunchView.boundsWidth / 2, hh = gLaunchView.boundsHeight / 2;
    // Corners are x, y from the centre, then u, v, in triangle strip order: top left, top right,
    // bottom left, bottom right.
    const float corners[4][4] = {{-hw, -hh, 0, 0}, {hw, -hh, 1, 0}, {-hw, hh, 0, 1}, {hw, hh, 1, 1}};
    float quad[16];
    for (int i = 0; i < 4; ++i)
    {
        // For code 3 on a 320 x 480 screen the centre is (240, 160) and the angle -pi/2, so the
        // top left corner (-160, -240) lands at (0, 320). At scale 1 on a 480 x 320 surface that
        // is (-1, -1) in clip space, the bottom left.
        const float x = gLaunchView.centerX + corners[i][0] * c - corners[i][1] * s;
        const float y = gLaunchView.centerY + corners[i][0] * s + corners[i][1] * c;
        quad[i * 4 + 0] = x * scale / surfaceWidth * 2.0f - 1.0f;
        quad[i * 4 + 1] = 1.0f - y * scale / surfaceHeight * 2.0f;
        quad[i * 4 + 2] = corners[i][2];
        quad[i * 4 + 3] = corners[i][3];
    }
    // One texture name serves every draw until RemoveLaunchView; its contents are uploaded anew
    // each time.
    if (gTexture == 0)
        glGenTextures(1, &gTexture);
    if (GLContext::GetAPI(context) == GLContext::kGLES1)
    {
        // Through the fixed-function pipeline.
        if (!AllocateRGBATextureGLES1(gTexture, gLaunchView.imageWidth, gLaunchView.imageHeight))
            return false;
        UploadRGBATextureGLES1(gTexture, gLaunchView.imageWidth, gLaunchView.imageHeight, gLaunchView.pixels.data());
        DrawTextureQuadGLES1(quad, gTexture);
        return true;
    }
    // The program is built at the first ES 2.0 draw; after a failed build it stays 0, so the next
    // draw tries again.
    if (gProgram == 0 && (gProgram = BuildQuadProgram(kFragmentShader, "Launch picture")) == 0)
        return false;
    // This object lives until the function returns, so it spans all the state changes below.
    const QuadDrawState saved(1);
    glBindTexture(GL_TEXTURE_2D, gTexture);
    // ES 2.0 samples a picture whose sides are not powers of two only with clamped edges and a
    // filter without mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, gLaunchView.imageWidth, gLaunchView.imageHeight, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, gLaunchView.pixels.data());
    glUseProgram(gProgram);
    glUniform1i(glGetUniformLocation(gProgram, "picture"), 0);
    DrawQuadStrip(quad);
    return true;
}

void RemoveLaunchView()
{
    if (gIndicator.exists)
        printf("-> activity indicator hidden\n");
    gLaunchView = LaunchViewState();
    gIndicator = ActivityIndicatorState();
    const GLContext::Context* context = GLContext::GetCurrentContext();
    // Deleting needs a current context, but the name is zeroed either way so a later draw
    // generates its own.
    if (gTexture != 0 && context != nullptr)
        glDeleteTextures(1, &gTexture);
    gTexture = 0;
}

const LaunchViewState& GetLaunchView()
{
    return gLaunchView;
}

const ActivityIndicatorState& GetActivityIndicator()
{
    return gIndicator;
}
