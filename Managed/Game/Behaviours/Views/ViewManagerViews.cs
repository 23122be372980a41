using OrdelEngine;

// The view manager's views and controllers: which camera controller is
// active, the views it moves the camera to (at once, by a slide, or along
// an animated rig), and the end of the level.
public partial class ViewManager
{
    public void SetControlManager(ControlManagerBase controller)
    {
        if (controller == null)
            return;
        if (activeController != null)
        {
            activeController.onGesture -= OnGesture;
            activeController.onSingleTouch -= OnSingleTouch;
            activeController.SetActive(false);
        }
        activeController = controller;
        controller.SetActive(true);
        controller.onGesture += OnGesture;
        controller.onSingleTouch += OnSingleTouch;
        controllerTouches = controller.GetComponent<MessageList>();
        GameUtil.Assert(controllerTouches != null, "ViewManager: the camera control " + controller.name + " has no touch list");
        ownTouches = GetComponent<MessageList>();
        controllerView = controller.GetComponent<ViewPoint>();
        GameUtil.Assert(controllerView != null, "ViewManager: the camera control " + controller.name + " has no view");
        if (currentView != null)
            currentView.Exit();
        currentView = controller.transform == homeController && savedView != null ? savedView : controllerView;
        if (currentView != null)
            currentView.Enter();
    }

    public void SetHomeController(ControlManagerBase controller)
    {
        if (controller == null)
            return;
        homeController = controller.transform;
        savedView = null;
        SetControlManager(controller);
    }

    // The name some graphs know.
    public void UseControlManager(ControlManagerBase controller)
    {
        pendingView = null;
        SetHomeController(controller);
    }

    // An inventory item examined on its own rig, or (without one) home again.
    public void SetExamineController(InventoryItem item)
    {
        ControlManagerBase home = GetHomeController();
        if (item == null || item.examineRig == null)
        {
            SetControlManager(home);
            return;
        }
        if (activeController == home)
            savedView = currentView;
        ControlManagerBase rig = item.examineRig.GetComponent<ControlManagerBase>();
        GameUtil.Assert(rig != null, "ViewManager: the examine rig of " + item.name + " has no camera control");
        if (rig == null)
            return;
        if (item.examineSound != null)
        {
            examineAudio.clip = item.examineSound;
            examineAudio.volume = 0f;
            examineAudio.Play();
        }
        SetControlManager(rig);
    }

    // Back to the home controller's free orbit.
    public void ResetView()
    {
        ControlManagerBase home = GetHomeController();
        if (home == null)
            return;
        if (activeController != home)
            SetControlManager(home);
        home.ClearTarget();
    }

    public bool GoToView(GameObject target)
    {
        return MoveToView(target, false);
    }

    public bool GoToViewQuiet(GameObject target)
    {
        return MoveToView(target, true);
    }

    bool MoveToView(GameObject target, bool instant)
    {
        if (target == null)
        {
            if (activeController != null)
                activeController.ClearTarget();
            return false;
        }
        ViewPoint view = target.GetComponent<ViewPoint>();
        if (view == null)
            return false;
        Camera viewCamera = view.camera;
        ControlManagerBase home = GetHomeController();
        if (viewCamera == null || home == null)
            return false;
        Camera held = instant ? (activeController != null ? activeController.viewTarget : null) : home.viewTarget;
        if (held == viewCamera)
            return false;
        bool alternate = !instant && currentView != null && currentView.UsesAltTransition(view);
        home.MoveToView(viewCamera, instant, alternate);
        if (currentView != null)
            currentView.Exit();
        view.Enter();
        currentView = view;
        return true;
    }

    public bool TransitionToView(GameObject target, Camera rig, string clipName)
    {
        return StartTransition(target, rig, clipName, false);
    }

    public bool TransitionToViewAlt(GameObject target, Camera rig, string clipName)
    {
        return StartTransition(target, rig, clipName, true);
    }

    // The current view is not left until the transition ends.
    bool StartTransition(GameObject target, Camera rig, string clipName, bool followRig)
    {
        ViewPoint view = target != null ? target.GetComponent<ViewPoint>() : null;
        Camera viewCamera = view != null ? view.camera : null;
        if (viewCamera == null)
            return false;
        ControlManagerBase home = GetHomeController();
        if (home == null)
            return false;
        home.PlayTransition(rig, viewCamera, clipName, OnTransitionDone, followRig, false);
        pendingView = view;
        return true;
    }

    // The view left is exited once the camera has arrived, as a slide exits
    // it: else its links stay live under the new view (a view it links to
    // keeps its collider on while current, and a restored level, entered
    // otherwise, has it off).
    void OnTransitionDone()
    {
        if (pendingView == null)
            return;
        if (currentView != null && currentView != pendingView)
            currentView.Exit();
        pendingView.Enter();
        currentView = pendingView;
        pendingView = null;
    }

    // The view the player stands in, as the saved game keeps it: where a
    // transition is taking the camera, the view an item was taken up from
    // to be examined, else the current one; none at home.
    public ViewPoint PlayerView()
    {
        ControlManagerBase home = homeController != null ? homeController.GetComponent<ControlManagerBase>() : null;
        if (home == null)
            return null;
        ViewPoint view = pendingView;
        if (view == null && activeController == home)
            view = home.viewTarget != null ? currentView : null;
        else if (view == null)
            view = savedView;
        return view != home.GetComponent<ViewPoint>() ? view : null;
    }

    // A restored game's view: entered at the next update, when the level's
    // graphs have started and hear it entered, as they heard the player.
    public void ReturnToView(ViewPoint view)
    {
        keptView = view;
    }

    // The camera is put in the view at once, behind the fader that is still
    // dark. A level whose own start has moved the camera meanwhile keeps
    // where it put it.
    void EnterTheKeptView()
    {
        ViewPoint view = keptView;
        keptView = null;
        ControlManagerBase home = homeController != null ? homeController.GetComponent<ControlManagerBase>() : null;
        if (home == null || activeController != home || home.viewTarget != null || pendingView != null ||
            home.state != ControlManagerBase.kFree)
            return;
        GoToViewQuiet(view.gameObject);
    }

    public void FinishLevel()
    {
        EndLevel(false);
    }

    // With the end panel the level manager records the level as completed
    // (and, for the restart, deletes every level's saved state) before the
    // panel shows; without it the other panel shows. Then the end view.
    void EndLevel(bool deleteSavedStates)
    {
        if (endPanel != null)
        {
            LevelManager levels = LevelManager.instance;
            if (levels != null)
            {
                levels.CompleteLevel();
                if (deleteSavedStates)
                    levels.DeleteSavedStates();
            }
            endPanel.Show();
        }
        else if (altEndPanel != null)
            altEndPanel.Show();
        if (endView != null)
            GoToView(endView.gameObject);
    }

    // The names the graphs and nodes know for the end of the level.
    public void CompleteLevel()
    {
        FinishLevel();
    }

    // The graphs' restart at the end of a level's story: the finish, and
    // every level's saved state goes too (the game's own files; anything
    // else in the persistent-data folder stays), so that a level played
    // again starts afresh. The level still counts as completed: the game
    // goes on to the next level.
    public void Restart()
    {
        EndLevel(true);
    }
}
