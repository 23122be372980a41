#pragma once

// Network managers in one test process, each with its own peer on a port the
// system chooses, talking over loopback; the log is captured for checks.

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Tests/World/CoreWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

struct LoopbackFixture : ::testing::Test
{
    std::vector<NetworkManager*> managers;

    static std::vector<std::string>& Log()
    {
        static std::vector<std::string> lines;
        return lines;
    }
    static void CaptureLog(const std::string& text, const std::string&, int) { Log().push_back(text); }
    static bool Logged(const std::string& part)
    {
        for (const std::string& line : Log())
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }

    void SetUp() override
    {
        Log().clear();
        SetLogCallback(&CaptureLog);
    }
    void TearDown() override
    {
        DestroyAllGameObjects();
        for (NetworkManager* manager : managers)
            DestroySingleObject(manager);
        managers.clear();
        SetLogCallback(nullptr);
    }
    // A manager that sends state 100 times a second; its prefab map holds
    // the prefabs given.
    NetworkManager* Make(const std::vector<std::pair<NetworkPrefabGUID, Ordel::GameObject*>>& prefabs)
    {
        NetworkManager* manager = static_cast<NetworkManager*>(Object::Produce(ClassID(NetworkManager)));
        manager->Reset();
        manager->SetSendRate(100.0f);
        for (const auto& prefab : prefabs)
            manager->GetAssetToPrefab()[prefab.first] = prefab.second;
        managers.push_back(manager);
        return manager;
    }
    // What else must run each step (stand-in services of a fixture).
    virtual void PumpOthers() {}
    // Runs every manager's frame until the condition holds (up to 10 s).
    bool PumpUntil(const std::function<bool()>& done, int milliseconds = 10000)
    {
        for (int i = 0; i < milliseconds; ++i)
        {
            PumpOthers();
            for (NetworkManager* manager : managers)
                manager->NetworkUpdate();
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // Connects the client to the server and waits until it is in.
    bool Join(NetworkManager* client, NetworkManager* server)
    {
        const int players = server->GetPlayerCount();
        return client->Connect("127.0.0.1", server->GetLocalPort(), "") == 0 &&
               PumpUntil([&] { return client->IsClient() && server->GetPlayerCount() == players + 1; });
    }
    static NetworkView* FindView(NetworkManager* manager, const NetworkViewID& id)
    {
        for (NetworkView* view : manager->GetSyncViews())
            if (view->GetViewID() == id)
                return view;
        return nullptr;
    }
};
