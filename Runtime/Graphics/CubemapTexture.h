#pragma once

// Cube maps and volume textures: Texture2D objects whose image block holds
// six faces (images 0-5 in the device's face order) or one slice per depth
// step. Only the dimension, the allocation rules and the upload differ.

#include "Runtime/Graphics/Texture2D.h"

class Cubemap : public Texture2D
{
	REGISTER_DERIVED_CLASS(Cubemap, Texture2D)

	Cubemap(MemLabelId label, ObjectCreationMode mode) : Texture2D(label, mode) {}

	int GetDimension() const override { return kTexDimCUBE; }
	// Square power-of-two faces; the image count is always 6.
	bool AllocateImage(int width, int height, int format, int flags, int imageCount = 6) override;
	void UploadToDevice(bool createNew) override;
};

enum { CLASS_Texture3D = 117 };

// Made directly by the built-in textures; the class registry holds no record
// for it, so data files never create one.
class Texture3D : public Texture2D
{
	REGISTER_DERIVED_CLASS(Texture3D, Texture2D)

	Texture3D(MemLabelId label, ObjectCreationMode mode) : Texture2D(label, mode) {}

	int GetDimension() const override { return kTexDim3D; }
	// Width, height and depth must be powers of two; the slices are the images.
	bool AllocateImage(int width, int height, int format, int flags, int depth) override;
	void UploadToDevice(bool createNew) override;
	int GetDepth() const { return m_ImageCount; }
	int GetVolumeMipCount() const;
};
