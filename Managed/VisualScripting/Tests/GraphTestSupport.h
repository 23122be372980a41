#pragma once

// The visual-scripting tests' process: the managed runtime with the engine
// assembly, the visual-scripting runtime and the test scripts; the engine,
// audio and physics classes; a fixture that runs whole player frames on a
// clock of its own and calls the C# cases of the test scripts.

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Mono/MonoIncludes.h"

#include <gtest/gtest.h>

#include <string>

class GraphTest : public ::testing::Test
{
public:
    // Runs a static method of OrdelTests.<className>; a thrown exception
    // fails the test.
    static MonoObject* Run(const char* className, const char* method, void** arguments = nullptr);
    static std::string Text(const char* className, const char* method, void** arguments = nullptr);
    // The test scripts' log since the last take (OrdelTests.Log, joined by "|").
    static std::string TakeLog();

protected:
    void SetUp() override;
    void TearDown() override;

    // Runs one player frame of `seconds` game time (the first frame after
    // SetUp lasts 0 seconds, as after a level load).
    void Frame(double seconds);
    void Frames(int count, double seconds);

private:
    double m_Clock = 0.0;
};
