// Sprite atlases: an ".atlas" description packs a folder of images (each
// file a sprite named by its file name without extension) and the glyph
// pages of bitmap fonts onto one page at build time, or names the sprites
// of one image by their rectangles.
//
//   {"folder": "Sprites",                   // images packed at build time
//    "fonts": {"Body": "Fonts/Body.font"},  // font pages packed as sprites
//    "icons": "Items.icons",                // icons drawn from shapes (IconDrawing.h)
//    "padding": 2,
//    "borders": {"Button": [8, 8, 8, 8]}}   // nine-slice borders: left, top, right, bottom
//
//   {"image": "sheet.png",
//    "sprites": {"Button": [0, 0, 64, 32],  // x, y (from the top), width, height
//                "Frame": {"rect": [64, 0, 32, 32], "border": [4, 4, 4, 4]}}}
//
// As an asset the atlas is its page (a Texture2D); as a component it gives
// a SpriteAtlas its entries, in pixels.

#include "Tools/DataBuilder/IconDrawing.h"
#include "Tools/DataBuilder/ImportFont.h"

#include "Runtime/Utilities/PathNameUtility.h"

#include <dirent.h>

#include <algorithm>
#include <map>

namespace DataBuilder
{
namespace
{
// A sprite's rectangle on the page, in pixels from the top-left corner with y down; the borders
// are insets measured inwards from its edges.
struct AtlasSprite
{
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
    int border[4] = {0, 0, 0, 0}; // left, top, right, bottom
};

// What ReadAtlas yields for both importers: ImportAtlas uses the page and ImportAtlasComponent the
// sprites. Each reads the description anew, so the rectangles match the page only because packing
// the same input gives the same places.
struct Atlas
{
    std::vector<AtlasSprite> sprites;
    Image page;
    // Where its fonts' warnings go (the build's), or null.
    std::map<std::string, std::string>* warnings = nullptr;
};

// The upper limit also keeps sums of two of these values well inside an int. After a failure, out
// may be partly written.
bool ReadInts(const Value& value, int count, int* out, const char* what, BuildError& error)
{
    if (!value.IsArray() || int(value.Size()) != count)
        return error.Fail(value.place, std::string(what) + " must be an array of " + std::to_string(count) + " integers");
    for (int i = 0; i < count; ++i)
    {
        const Value& item = value.Items()[i];
        if (!item.IsInteger() || item.AsInteger() < 0 || item.AsInteger() > 65536)
            return error.Fail(item.place, std::string(what) + " must hold integers from 0 to 65536");
        out[i] = int(item.AsInteger());
    }
    return true;
}

// Gives bare file names, without the folder, and does not look into subfolders.
bool ImageFiles(const std::string& folder, std::vector<std::string>& names)
{
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return false;
    while (dirent* entry = readdir(dir))
    {
        std::string name = entry->d_name;
        std::string extension = GetPathNameExtension(name);
        // Lower case lets "A.PNG" count as well.
        std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
        if (extension == "png" || extension == "jpg" || extension == "jpeg")
            names.push_back(name);
    }
    closedir(dir);
    // readdir promises no order; sorting makes the sprites come out alike on every machine.
    std::sort(names.begin(), names.end());
    return true;
}

// Gathers the images of all three sources into one list, then checks names, packs and composes.
// The sources come first because names must be unique across them and the page is sized for all of
// them together.
bool PackFolder(const std::string& base, const Value& description, Atlas& atlas, BuildError& error)
{
    std::vector<PackedImage> images;
    if (const Value* sprites = description.Find("folder"))
    {
        if (!sprites->IsString())
            return error.Fail(sprites->place, "\"folder\" must be the path of a folder of images");
        const std::string path = JoinFolder(base, sprites->AsString());
        std::vector<std::string> files;
        if (!ImageFiles(path, files))
            return error.Fail(sprites->place, "the folder \"" + path + "\" cannot be read");
        for (const std::string& file : files)
        {
            Image decoded;
            std::string problem;
            images.emplace_back();
            // Dropping the extension makes "a.png" and "a.jpg" the same sprite name, which the
            // check for duplicates below refuses.
            images.back().name = DeletePathNameExtension(file);
            // An empty problem after a failure here means that decoding worked and the conversion
            // did not, so the message is chosen by it.
            if (!DecodeImageFile(AppendPathName(path, file), decoded, problem) || !ToRGBA32(decoded, images.back().image))
                return error.Fail(sprites->place, problem.empty() ? "the image \"" + file + "\" cannot be converted" : problem);
        }
    }
    if (const Value* fonts = description.Find("fonts"))
    {
        if (!fonts->IsObject())
            return error.Fail(fonts->place, "\"fonts\" must be an object of font descriptions by sprite name");
        for (const Value::Member& font : fonts->Members())
        {
            if (!font.second.IsString())
                return error.Fail(font.second.place, "a font must be the path of a \".font\" description");
            RenderedFont rendered;
            if (!RenderFontDescription(JoinFolder(base, font.second.AsString()), rendered, error, atlas.warnings))
                return false;
            images.emplace_back();
            images.back().name = font.first;
            // Only the page is kept; the rest of the rendered font ends with this round of the
            // loop.
            images.back().image = std::move(rendered.page);
        }
    }
    if (const Value* icons = description.Find("icons"))
    {
        if (!icons->IsString())
            return error.Fail(icons->place, "\"icons\" must be the path of an \".icons\" description");
        // Adds its icons behind the folder's images and the font pages already in the list.
        if (!DrawIconsFile(JoinFolder(base, icons->AsString()), images, error))
            return false;
    }
    if (images.empty())
        return error.Fail(description.place, "the atlas has no sprites: its folder holds no PNG or JPEG images");
    // Entries are identified by name, and the search for "borders" stops at the first match, so a
    // second sprite of the same name could not be reached.
    for (size_t i = 0; i < images.size(); ++i)
        for (size_t k = i + 1; k < images.size(); ++k)
            if (images[i].name == images[k].name)
                return error.Fail(description.place, "two sprites of the atlas are named \"" + images[i].name + "\"");
    int padding = 2;
    if (const Value* given = description.Find("padding"))
    {
        if (!given->IsInteger() || given->AsInteger() < 0 || given->AsInteger() > 64)
            return error.Fail(given->place, "\"padding\" must be an integer from 0 to 64");
        padding = int(given->AsInteger());
    }
    int width = 0, height = 0;
    // Has to run before ComposePage and before the sprites are filled in, as both read the places
    // it stores.
    if (!PackImages(images, padding, kMaxTextureSide, width, height))
        return error.Fail(description.place, "the sprites do not fit a page of " + std::to_string(kMaxTextureSide) + " x " +
                                                 std::to_string(kMaxTextureSide) + " pixels");
    if (!ComposePage(images, width, height, atlas.page))
        return error.Fail(description.place, "the atlas page cannot be made");
    // PackImages does not reorder the list, so the sprites keep the order of folder, fonts, icons,
    // whatever their places on the page.
    for (const PackedImage& packed : images)
    {
        AtlasSprite sprite;
        sprite.name = packed.name;
        sprite.x = packed.x;
        sprite.y = packed.y;
        sprite.width = packed.image.GetWidth();
        sprite.height = packed.image.GetHeight();
        atlas.sprites.push_back(sprite);
    }
    return true;
}

// Expects the description to have "image", which it uses without a null test; ReadAtlas calls it
// only in that case.
bool ReadSheet(const std::string& base, const Value& description, Atlas& atlas, BuildError& error)
{
    const Value* image = description.Find("image");
    const Value* sprites = description.Find("sprites");
    if (!image->IsString())
        return error.Fail(image->place, "\"image\" must be the path of a PNG or JPEG image");
    if (sprites == nullptr || !sprites->IsObject() || sprites->Size() == 0)
        return error.Fail(description.place, "an atlas of one image needs \"sprites\": rectangles by name");
    Image decoded;
    std::string problem;
    if (!DecodeImageFile(JoinFolder(base, image->AsString()), decoded, problem))
        return error.Fail(image->place, problem);
    // The sheet itself becomes the page, with nothing moved. It must be ready before the
    // rectangles are read, because they are checked against its size.
    if (!ToRGBA32(decoded, atlas.page))
        return error.Fail(image->place, "the image cannot be converted");
    for (const Value::Member& member : sprites->Members())
    {
        AtlasSprite sprite;
        sprite.name = member.first;
        // A sprite is either the rectangle itself or an object holding it; the pointer lets the
        // code below treat both alike.
        const Value* rect = &member.second;
        if (member.second.IsObject())
        {
            rect = member.second.Find("rect");
            const Value* border = member.second.Find("border");
            if (rect == nullptr)
                return error.Fail(member.second.place, "the sprite \"" + member.first + "\" needs \"rect\"");
            if (border != nullptr && !ReadInts(*border, 4, sprite.border, "\"border\"", error))
                return false;
        }
        int r[4];
        if (!ReadInts(*rect, 4, r, "a sprite's rectangle", error))
            return false;
        // ReadInts has refused negative numbers, so only the far edges need a test. On a sheet 64
        // wide, x 32 with width 32 just fits and x 33 does not.
        if (r[0] + r[2] > atlas.page.GetWidth() || r[1] + r[3] > atlas.page.GetHeight())
            return error.Fail(rect->place, "the sprite \"" + member.first + "\" reaches beyond the image");
        sprite.x = r[0];
        sprite.y = r[1];
        sprite.width = r[2];
        sprite.height = r[3];
        atlas.sprites.push_back(sprite);
    }
    return true;
}

bool ReadAtlas(const std::string& path, Atlas& atlas, BuildError& error)
{
    Value description;
    if (!ReadDescriptionFile(path, description, error))
        return false;
    if (!description.IsObject())
        return error.Fail(description.place, "an atlas description must be an object");
    // Unknown names are refused, so a misspelt setting is an error and not silently without
    // effect.
    for (const Value::Member& member : description.Members())
        if (member.first != "folder" && member.first != "fonts" && member.first != "padding" && member.first != "borders" &&
            member.first != "icons" && member.first != "image" && member.first != "sprites")
            return error.Fail(member.second.place, "\"" + member.first + "\" is no atlas setting (settings: \"folder\", "
                                                   "\"fonts\", \"icons\", \"padding\", \"borders\", \"image\", \"sprites\")");
    const bool sheet = description.Has("image");
    if (sheet && (description.Has("folder") || description.Has("fonts") || description.Has("icons")))
        return error.Fail(description.place, "an atlas packs a folder, fonts and icons, or names the sprites of one image, not both");
    // Paths in the description are relative to the folder it lies in.
    const std::string base = DeleteLastPathNameComponent(path);
    if (!(sheet ? ReadSheet(base, description, atlas, error) : PackFolder(base, description, atlas, error)))
        return false;
    // Runs after the sprites exist, for both forms of atlas. On a sheet, a border given here
    // replaces the one in the sprite's own object, as both fill the same field.
    if (const Value* borders = description.Find("borders"))
    {
        if (!borders->IsObject())
            return error.Fail(borders->place, "\"borders\" must be an object of borders by sprite name");
        for (const Value::Member& member : borders->Members())
        {
            auto found = std::find_if(atlas.sprites.begin(), atlas.sprites.end(),
                                      [&](const AtlasSprite& s) { return s.name == member.first; });
            if (found == atlas.sprites.end())
                return error.Fail(member.second.place, "\"borders\" names the sprite \"" + member.first +
                                                           "\", which the atlas does not hold");
            if (!ReadInts(member.second, 4, found->border, "a border", error))
                return false;
        }
    }
    // Checked last, when borders from either place are known. Borders may use up the sprite
    // exactly: 8 and 8 on a width of 16 leave an inner width of 0, but never a negative one.
    for (const AtlasSprite& s : atlas.sprites)
        if (s.border[0] + s.border[2] > s.width || s.border[1] + s.border[3] > s.height)
            return error.Fail(description.place, "the borders of \"" + s.name + "\" are wider than the sprite");
    return true;
}

Value RectValue(int x, int y, int width, int height)
{
    Value rect = Value::Array();
    for (int v : {x, y, width, height})
        rect.Items().push_back(Value::Integer(v));
    return rect;
}
} // namespace

bool ImportAtlas(const ImportRequest& request, ImportedAsset& out, BuildError& error)
{
    Atlas atlas;
    // Set before reading, because PackFolder hands it to the font renderer.
    atlas.warnings = request.warnings;
    return ReadAtlas(request.path, atlas, error) && TextureFromImage(request, atlas.page, out, error);
}

bool ImportAtlasComponent(const ImportRequest& request, const std::string& componentClass, Value& fields, BuildError& error)
{
    // Refused before any image is decoded, since the fields set below fit no other component.
    if (componentClass != "SpriteAtlas")
        return ImportFail(request, ImportSetting(request, "import"),
                          "an atlas description gives the fields of a SpriteAtlas, not of " + componentClass, error);
    Atlas atlas;
    atlas.warnings = request.warnings;
    if (!ReadAtlas(request.path, atlas, error))
        return false;
    Value entries = Value::Array();
    for (const AtlasSprite& s : atlas.sprites)
    {
        Value entry = Value::Object();
        entry.Set("name", Value::String(s.name));
        entry.Set("outer", RectValue(s.x, s.y, s.width, s.height));
        // The inner rectangle is the outer one less its borders. A 64 x 32 sprite at (0, 0) with
        // borders of 8 gives (8, 8, 48, 16); ReadAtlas has made sure that neither side falls below
        // 0.
        entry.Set("inner", RectValue(s.x + s.border[0], s.y + s.border[1], s.width - s.border[0] - s.border[2],
                                     s.height - s.border[1] - s.border[3]));
        entries.Items().push_back(entry);
    }
    fields.Set("entries", entries);
    fields.Set("coordinateSpace", Value::Integer(0));
    return true;
}
} // namespace DataBuilder
