// ordel-databuilder DESCRIPTION.json OUTPUT
//
// Builds one serialized file (OUTPUT is the file) or, for a description with
// "files", a whole data folder (OUTPUT is the folder). See DataBuilder.h.

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Misc/PlayerClasses/RegisterPlayerClasses.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tools/DataBuilder/DataBuilder.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        fprintf(stderr, "usage: ordel-databuilder DESCRIPTION.json OUTPUT\n");
        return 2;
    }
    std::string text;
    if (!ReadStringFromFile(&text, argv[1]))
    {
        fprintf(stderr, "ordel-databuilder: '%s' could not be read\n", argv[1]);
        return 1;
    }
    // Writing data is not playing it: no object comes alive in this process.
    SetIsPlaying(false);
    // Every class the player knows can be written.
    InstallPlayerClassRegistrars();
    RegisterAllClasses();
    InitializeAllClasses();
    std::string error;
    // Text files the description names are read relative to its folder.
    bool ok = DataBuilder::BuildFromDescription(text, argv[2], error, DeleteLastPathNameComponent(PathToAbsolutePath(argv[1])));
    CleanupAllClasses();
    if (!ok)
    {
        fprintf(stderr, "ordel-databuilder: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    return 0;
}
